#include "receivables/credito.h"

#include "calc/consultas.h"
#include "common/avisos_adiados.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "receivables/titulos.h"

#include <QStringList>

namespace contas {

namespace {

double somaAbertos(long pessoa, long situacao)
{
    return gfArredondar(gfTratarNuloNumero(calc::primeiroValor(
                            QStringLiteral("SELECT SUM(ValorOriginalSaldo) FROM Lancamento WHERE PessoaID = ? AND "
                                           "SensoLancamentoID = 1 AND SituacaoID = ? AND UnidadeOperacionalID = ? "
                                           "AND TipoContaAcerto IS NULL"),
                            {qlonglong(pessoa), qlonglong(situacao), qlonglong(unidadeAtual())})),
                        2);
}

} // namespace

SituacaoCredito lerSituacaoCredito(long plPessoaId)
{
    SituacaoCredito s;
    db::Recordset rs =
        calc::consultar(QStringLiteral("SELECT LimiteCredito, BloquearLimiteCredito FROM Pessoa WHERE PessoaID = ?"),
                        {qlonglong(plPessoaId)});
    if (!rs.eof()) {
        s.encontrado = true;
        s.limite = gfTratarNuloNumero(rs["LimiteCredito"]);
        s.bloquear = rs["BloquearLimiteCredito"].toBool();
    }
    rs.fechar();
    s.aVencer = somaAbertos(plPessoaId, kPrevisto);
    s.emAtraso = somaAbertos(plPessoaId, kAtrasado);
    return s;
}

double creditoDisponivel(double pdLimite, double pdAVencer, double pdEmAtraso)
{
    return gfArredondar(pdLimite - (pdAVencer + pdEmAtraso), 2);
}

int gravarLimiteCredito(long plPessoaId, double pdLimite, bool pbBloquear, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral(
                             "UPDATE Pessoa SET LimiteCredito = ?, BloquearLimiteCredito = ? WHERE PessoaID = ?"),
                         piPermissao, true, {gfArredondar(pdLimite, 2), pbBloquear ? 1 : 0, qlonglong(plPessoaId)});
}

} // namespace contas

comum::Resultado recusaLimiteCredito(long plPessoaId)
{
    const contas::SituacaoCredito s = contas::lerSituacaoCredito(plPessoaId);
    if (!s.bloquear || contas::creditoDisponivel(s.limite, s.aVencer, s.emAtraso) >= 1)
        return comum::Resultado::sucesso();
    return comum::Resultado::emCaixa(QStringList{QStringLiteral("Atenção:"),
                                                 QStringLiteral("O limite de crédito disponível deste cliente foi "
                                                                "ultrapassado."),
                                                 QStringLiteral("Consulte-o ou entre em contato com o responsável.")}
                                         .join(QChar('\r')),
                                     comum::Caixa::Erro);
}

bool mfSaldoLimiteCredito(long plPessoaId)
{
    const comum::Resultado r = recusaLimiteCredito(plPessoaId);
    if (r) return false;
    // Asked inside a save, the box waits for the rollback.
    comum::mostrarAviso(r.mensagem, ui::Icone::Critico, gsUsuario);
    return true;
}
