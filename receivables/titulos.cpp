#include "receivables/titulos.h"

#include "calc/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "platform/db/conexao.h"

#include <stdexcept>

namespace contas {

long situacaoPorVencimento(const QDate& pdtVencimento, const QDate& pdtTrabalho)
{
    return pdtVencimento < pdtTrabalho ? kAtrasado : kPrevisto;
}

long situacaoNovoTitulo(bool pbAVista, const QDate& pdtVencimento, const QDate& pdtTrabalho)
{
    return pbAVista ? kPago : situacaoPorVencimento(pdtVencimento, pdtTrabalho);
}

std::optional<long> situacaoAposBaixa(long plSituacaoAtual, double pdSaldo, const QDate& pdtVencimento,
                                      const QDate& pdtTrabalho)
{
    if (gfArredondar(pdSaldo, 2) <= 0) return kPago;
    if (pdtVencimento < pdtTrabalho) return kAtrasado;
    // A settled title whose settlements no longer cover it is open again.
    if (plSituacaoAtual == kPago) return kPrevisto;
    return std::nullopt;
}

bool tituloEditavel(long plSituacao) { return plSituacao != kPago && plSituacao != kNegociado; }

double saldoTitulo(double pdValorOriginal, double pdSomaBaixas)
{
    return gfArredondar(pdValorOriginal - pdSomaBaixas, 2);
}

long unidadeAtual() { return calc::unidadeAtual(); }

QVariant textoOuNulo(const QString& psTexto)
{
    const QString t = gfAparar(psTexto);
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant idOuNulo(long plId) { return plId > 0 ? QVariant(qlonglong(plId)) : QVariant(); }

QVariant pessoaOuNulo(long plPessoaId) { return plPessoaId != 0 ? QVariant(qlonglong(plPessoaId)) : QVariant(); }

} // namespace contas
