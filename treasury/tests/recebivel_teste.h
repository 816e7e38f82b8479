#pragma once
// A receivable of the head office (party 7) written by the receivables core and settled by it
// into the cash box 1, one settlement per day and value: what the cash and bank tests read back.
#include "receivables/baixa_titulo.h"
#include "receivables/lancamento_titulo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <gtest/gtest.h>
#include <utility>

namespace tesouraria::teste {

struct RecebivelTeste {
    QString numero;
    QString descricao;
    QDate emissao;
    QDate vencimento;
    double valor = 0;
    QString documentoBaixa;
    QString descricaoBaixa;
    QList<std::pair<QDate, double>> baixas;
};

inline long recebivelBaixadoNoCaixa(const RecebivelTeste& r)
{
    contas::DadosTitulo t;
    t.senso = 1;
    t.pessoaId = 7;
    t.planoContaId = 1;
    t.centroCustoId = 1;
    t.tipoLancamentoId = 1;
    t.numeroDocumento = r.numero;
    t.descricao = r.descricao;
    t.emissao = r.emissao;
    t.vencimento = r.vencimento;
    t.valor = r.valor;
    EXPECT_TRUE(contas::inserirTitulo(t, QStringLiteral("frmCLanca"), 1));
    for (const auto& [dia, valor] : r.baixas) {
        contas::DadosBaixa b;
        b.lancamentoId = t.lancamentoId;
        b.contaCaixaId = 1;
        b.tipoLancamentoId = 5;
        b.numeroDocumento = r.documentoBaixa;
        b.descricao = r.descricaoBaixa;
        b.dataBaixa = dia;
        b.valor = valor;
        EXPECT_EQ(contas::gravarBaixa(b, QStringLiteral("frmCBLan"), 1), contas::ResultadoBaixa::Gravada);
    }
    return t.lancamentoId;
}

} // namespace tesouraria::teste
