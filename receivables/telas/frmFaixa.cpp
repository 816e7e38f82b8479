/*
 * Sets up the shared band window for the commission table, with one percentage field per band; the
 * lambda runs at once because the base class needs the finished configuration before this
 * constructor's body.
 */
#include "receivables/telas/frmFaixa.h"

frmFaixa::frmFaixa(QWidget* pai)
    : JanelaFaixas(
        [] {
            contas::telas::ConfiguracaoFaixas c;
            c.nomeForm = QStringLiteral("frmFaixa");
            c.titulo = QStringLiteral("Faixa de Valores de Comissionamento");
            c.cabecalho = QStringLiteral("Manutenção do Cadastro da Tabela de Comissão.");
            c.tabela = &contas::faixasComissao();
            c.larguraValores = 2500;
            c.campos = {{"txtPercentual", QStringLiteral("Percentual de Comissão"),
                         QStringLiteral("Percentual de Comissão"), 2400, QStringLiteral("%")}};
            return c;
        }(),
        pai)
{}
