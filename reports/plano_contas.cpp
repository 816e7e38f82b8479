/*
 * Turns the chart of accounts into work rows, reads them back and lays them out in three indented
 * columns. gfMontarLinhasPlanoContas must run before gfLerLinhasPlanoContas, because the work
 * table is the only link between them. The design binds to the same three column names that the
 * insert fills, so a rename touches both places.
 */
#include "reports/plano_contas.h"

#include "common/globais.h"
#include "common/execucao.h"
#include "common/moldura_relatorio.h"
#include "treasury/plano_contas.h"

namespace {

const QString ksTabela = QStringLiteral("RelatorioPlanoConta");

} // namespace

// With neither side chosen only "Filtro: " is returned. The side texts bring their own blanks, so
// one side gives two blanks after the colon.
QString gfFiltroPlanoContas(bool pbReceitas, bool pbDespesas)
{
    QString lados;
    if (pbReceitas && pbDespesas)
        lados = QStringLiteral(" Receitas e Despesas ");
    else if (pbReceitas)
        lados = QStringLiteral(" Receitas ");
    else if (pbDespesas)
        lados = QStringLiteral(" Despesas ");
    return QStringLiteral("Filtro: ") + lados;
}

comum::Resultado gfMontarLinhasPlanoContas(bool pbReceitas, bool pbDespesas, qint16 piPermissao)
{
    QList<int> sentidos;
    if (pbReceitas)
        sentidos << tesouraria::kSensoReceitas;
    if (pbDespesas)
        sentidos << tesouraria::kSensoDespesas;
    // An empty selection counts as success and returns before the work build starts, so the table
    // is neither cleared nor filled.
    if (sentidos.isEmpty()) return comum::Resultado::sucesso();

    // These fillers stand in the parent's column on a child's line and draw the branch leading to
    // it. A group with one sub-group and two accounts gives four rows: the group, a filler with
    // the sub-group, and twice a filler with an account, where NomeGrupo stays null.
    const QString filhoSubGrupo = QStringLiteral("            ------------");
    const QString filhoPlano = QStringLiteral("            ----------------------------");
    const QStringList campos{QStringLiteral("NomeGrupo"), QStringLiteral("NomeSubGrupo"), QStringLiteral("NomePlano")};
    // A refused row leaves the others: the run shows what could be written.
    return gfConstruirTrabalho(ksTabela, piPermissao, [&](ConstrucaoTrabalho& trabalho) {
        // Cleared first, so that rows of an earlier run do not mix with the new ones.
        trabalho.limpar();
        for (const tesouraria::GrupoPlano& grupo : tesouraria::gfLerPlanoContas(sentidos)) {
            trabalho.inserir(campos,
                             {tesouraria::gfTextoNoPlano(grupo.numero, grupo.descricao), QVariant(), QVariant()});
            for (const tesouraria::SubGrupoPlano& sub : grupo.subGrupos) {
                trabalho.inserir(campos,
                                 {filhoSubGrupo, tesouraria::gfTextoNoPlano(sub.numero, sub.descricao), QVariant()});
                for (const tesouraria::ContaPlano& plano : sub.contas)
                    trabalho.inserir(campos, {QVariant(), filhoPlano,
                                              tesouraria::gfTextoNoPlano(plano.numero, plano.descricao)});
            }
        }
        return kSqlExecutado;
    });
}

std::unique_ptr<report::Relatorio> gfCriarRptPlano()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptPlano");
    r->margens = QMarginsF(1134, 1134, 1134, 1134);
    CabecalhoPadrao cabecalho = gfMontarCabecalhoPadrao(*r, QStringLiteral("RELATÓRIO DE PLANO DE CONTAS"));
    r->cabecalhoPagina().altura = cabecalho.alturaCabecalho;
    report::Secao& d = r->detalhe();
    const double largura = r->larguraUtil();
    // Equal to the height of the fields, so consecutive lines touch and the tree reads without
    // gaps.
    d.altura = 240;
    // Each level starts under its parent's text; the hyphen filler of the parent's
    // column runs up to it, so the boxes may reach the right margin.
    d.campo(QStringLiteral("NomeGrupo"), QRectF(0, 0, largura, 240), QStringLiteral("NomeGrupo"));
    d.campo(QStringLiteral("NomeSubGrupo"), QRectF(1530, 0, largura - 1530, 240), QStringLiteral("NomeSubGrupo"));
    d.campo(QStringLiteral("NomePlano"), QRectF(3900, 0, largura - 3900, 240), QStringLiteral("NomePlano"));
    return r;
}

report::Dados gfLerLinhasPlanoContas()
{
    // Sorting by the row's id restores the order in which the nested loops inserted the rows. The
    // tree shape depends on it, since a row holds no reference to its parent.
    return report::Dados::daTabelaTrabalho(*goConexao, ksTabela, gsNumeroHD, {QStringLiteral("RelatorioPlanoContaID")});
}
