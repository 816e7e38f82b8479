#include "reports/plano_contas.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "reports/moldura_relatorio.h"

#include <vector>

namespace {

const QString ksTabela = QStringLiteral("RelatorioPlanoConta");

struct Nivel {
    long id = 0;
    QString texto;
};

std::vector<Nivel> lerNiveis(const QString& sql, const QVariantList& parametros)
{
    std::vector<Nivel> r;
    db::Recordset rs = goConexao->consultar(sql, parametros);
    for (; !rs.eof(); rs.moveNext())
        r.push_back({long(rs.campo(0).toLongLong()),
                     rs.campo(1).toString().trimmed() + QStringLiteral(" - ") + rs.campo(2).toString().trimmed()});
    rs.fechar();
    return r;
}

QVariant id(long v)
{
    return QVariant::fromValue<qlonglong>(v);
}

} // namespace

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

void gfMontarLinhasPlanoContas(bool pbReceitas, bool pbDespesas, qint16 piPermissao)
{
    QVariantList sentidos;
    if (pbReceitas)
        sentidos << 1;
    if (pbDespesas)
        sentidos << 2;
    if (sentidos.isEmpty())
        return;

    ConstrucaoTrabalho trabalho(ksTabela, piPermissao);
    trabalho.limpar();
    gfMostrarMensagemRodape(ksProcessandoRelatorio);

    const QString marcas = sentidos.size() == 2 ? QStringLiteral("?, ?") : QStringLiteral("?");
    const QString colunas = QStringLiteral("Numero, Descricao");
    const QString filhoSubGrupo = QStringLiteral("            ------------");
    const QString filhoPlano = QStringLiteral("            ----------------------------");
    const QStringList campos{QStringLiteral("NomeGrupo"), QStringLiteral("NomeSubGrupo"), QStringLiteral("NomePlano")};

    for (const Nivel& grupo : lerNiveis(QStringLiteral("SELECT GrupoContaID, ") + colunas + QStringLiteral(" FROM GrupoConta WHERE SensoID IN (") + marcas + QStringLiteral(") ORDER BY Numero"),
                                        sentidos)) {
        trabalho.inserir(campos, {grupo.texto, QVariant(), QVariant()});
        for (const Nivel& sub : lerNiveis(QStringLiteral("SELECT SubGrupoContaID, ") + colunas + QStringLiteral(" FROM SubGrupoConta WHERE GrupoContaID = ? ORDER BY Numero"),
                                          {id(grupo.id)})) {
            trabalho.inserir(campos, {filhoSubGrupo, sub.texto, QVariant()});
            for (const Nivel& plano : lerNiveis(QStringLiteral("SELECT PlanoContaID, ") + colunas + QStringLiteral(" FROM PlanoConta WHERE SubGrupoContaID = ? ORDER BY Numero"),
                                                {id(sub.id)}))
                trabalho.inserir(campos, {QVariant(), filhoPlano, plano.texto});
        }
    }
    trabalho.concluir();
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
    return report::Dados::daTabelaTrabalho(*goConexao, ksTabela, gsNumeroHD, {QStringLiteral("RelatorioPlanoContaID")});
}
