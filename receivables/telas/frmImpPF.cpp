/*
 * Fills a configuration with the income-tax table, its titles and its two value columns, rate and
 * deduction, and hands it to the base class JanelaFaixas in the constructor, which adds nothing
 * else of its own.
 */
#include "receivables/telas/frmImpPF.h"

frmImpPF::frmImpPF(QWidget* pai)
    : JanelaFaixas(
        [] {
            contas::telas::ConfiguracaoFaixas c;
            c.nomeForm = QStringLiteral("frmImpPF");
            c.titulo = QStringLiteral("Tabela de Imposto de Renda PF");
            c.tabela = &contas::faixasImpostoRenda();
            c.larguraValores = 2100;
            c.campos = {{"txtPercentual", QStringLiteral("Percentual de Imposto"), QStringLiteral("Imposto (%)"), 1120,
                         QString()},
                        {"txtDeducao", QStringLiteral("Valor à Deduzir"), QStringLiteral("Valor à Deduzir"), 2100,
                         QString()}};
            return c;
        }(),
        pai)
{}
