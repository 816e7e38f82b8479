#include "calc/ibpt.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/ui/dialogos.h"

namespace {

struct CondicaoIBPT {
    QString sql;
    QVariantList parametros;
};

bool excecaoNumerica(const QString& excecao, long* numero = nullptr)
{
    bool ok = false;
    const long n = excecao.trimmed().toLong(&ok);
    if (numero) *numero = n;
    return ok;
}

CondicaoIBPT condicaoIBPT(const QString& ncm, const QString& excecao, const QString& servico)
{
    CondicaoIBPT c;
    const QString codigo = ncm.trimmed();
    const QString ex = excecao.trimmed();
    if (!codigo.isEmpty()) {
        c.sql = QStringLiteral("Codigo = ?");
        c.parametros << codigo;
        if (!ex.isEmpty() && ex != QLatin1String("0")) {
            long n = 0;
            if (excecaoNumerica(ex, &n) && n > 0) {
                c.sql += QStringLiteral(" AND Excecao = ?");
                c.parametros << QString::number(n);
            } else {
                c.sql += QStringLiteral(" AND Excecao IS NULL");
            }
        }
    } else {
        c.sql = QStringLiteral("Codigo = ?");
        c.parametros << servico.trimmed();
    }
    return c;
}

} // namespace

bool gfConsultarTabelaIBPT(const QString& psNcm, const QString& psExcecao, const QString& psServico,
                           double& pdPercentualNacional, double& pdPercentualImportado)
{
    pdPercentualNacional = 0;
    pdPercentualImportado = 0;
    const CondicaoIBPT c = condicaoIBPT(psNcm, psExcecao, psServico);
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT PercentualProdNac, PercentualProdImp FROM TabelaIBPT WHERE ") + c.sql + QStringLiteral(" ORDER BY TabelaIBPTID"),
        c.parametros);
    if (rs.eof())
        return false;
    pdPercentualNacional = gfArredondar(rs["PercentualProdNac"].toDouble(), 2);
    pdPercentualImportado = gfArredondar(rs["PercentualProdImp"].toDouble(), 2);
    return true;
}

bool gfExibirPercentualIBPT(const QString& psNcm, const QString& psExcecao, const QString& psServico,
                            QString* psNacional, QString* psImportado)
{
    const QString ncm = psNcm.trimmed();
    const QString servico = psServico.trimmed();
    if (ncm.isEmpty() && servico.isEmpty()) {
        ui::dialogos().mensagem(QStringLiteral("Erro ao selecionar a tabela IBTP"), ui::Botoes::Ok, ui::Icone::Critico,
                                gsUsuario);
        return false;
    }
    QString naoEncontrado = QStringLiteral("Não foi localizado o código");
    if (!ncm.isEmpty()) {
        naoEncontrado += QStringLiteral(" NCM/Sh ") + ncm;
        if (excecaoNumerica(psExcecao))
            naoEncontrado += QStringLiteral(" Exeção da TIPI ") + psExcecao.trimmed();
    } else {
        naoEncontrado += QStringLiteral(" Tipo de Serviço ") + servico;
    }
    naoEncontrado += QStringLiteral(".\rVerifique se o mesmo esta correto.");

    double nacional = 0, importado = 0;
    if (!gfConsultarTabelaIBPT(ncm, psExcecao, servico, nacional, importado)) {
        ui::dialogos().mensagem(naoEncontrado, ui::Botoes::Ok, ui::Icone::Critico, gsTituloSistema);
        return false;
    }
    if (psNacional) *psNacional = gfFormatarNumeroBrasil(nacional, 2);
    if (!ncm.isEmpty() && psImportado) *psImportado = gfFormatarNumeroBrasil(importado, 2);
    return true;
}

void gfAtualizarPercentuaisIBPT()
{
    struct Classificacao {
        QString codigo;
        db::Valor exTipi;
    };
    QList<Classificacao> classificacoes;
    {
        db::Recordset rs = calc::consultar(QStringLiteral("SELECT Codigo, ExTipi FROM ClassificacaoFiscal"));
        for (; !rs.eof(); rs.moveNext())
            classificacoes.append({rs["Codigo"].toString().trimmed(), rs["ExTipi"]});
    }
    for (const Classificacao& c : classificacoes) {
        QString condicao = QStringLiteral("Codigo = ?");
        QVariantList parametros{c.codigo};
        if (!c.exTipi.isNull()) {
            condicao += QStringLiteral(" AND Excecao = ?");
            parametros << c.exTipi.toString().trimmed();
        }
        db::Recordset rs = calc::consultar(
            QStringLiteral("SELECT PercentualProdNac, PercentualProdImp FROM TabelaIBPT WHERE ") + condicao + QStringLiteral(" ORDER BY TabelaIBPTID"),
            parametros);
        if (rs.eof())
            continue;
        const double nacional = gfArredondar(rs["PercentualProdNac"].toDouble(), 2);
        const double importado = gfArredondar(rs["PercentualProdImp"].toDouble(), 2);
        rs.fechar();
        QString update = QStringLiteral("UPDATE ClassificacaoFiscal SET PercentualProdNac = ?, PercentualProdImp = ? "
                                        "WHERE Codigo = ?");
        QVariantList p{nacional, importado, c.codigo};
        if (!c.exTipi.isNull()) {
            update += QStringLiteral(" AND ExTipi = ?");
            p << c.exTipi.toString();
        }
        gfExecutarSQL(update, 1, true, p);
    }

    struct TipoServico {
        long id;
        QString codigo;
    };
    QList<TipoServico> tipos;
    {
        db::Recordset rs = calc::consultar(
            QStringLiteral("SELECT DISTINCT TipoServico.TipoServicoID, TipoServico.CodigoLST FROM Servico "
                           "INNER JOIN TipoServico ON Servico.TipoServicoID = TipoServico.TipoServicoID"));
        for (; !rs.eof(); rs.moveNext())
            tipos.append({static_cast<long>(rs.campo(0).toLongLong()), rs.campo(1).toString().trimmed()});
    }
    for (const TipoServico& t : tipos) {
        const db::Valor nacional = calc::primeiroValor(
            QStringLiteral("SELECT PercentualProdNac FROM TabelaIBPT WHERE Codigo = ? ORDER BY TabelaIBPTID"), {t.codigo});
        if (nacional.isNull() && !calc::existeLinha(QStringLiteral("SELECT TabelaIBPTID FROM TabelaIBPT WHERE Codigo = ?"), {t.codigo}))
            continue;
        gfExecutarSQL(QStringLiteral("UPDATE Servico SET PercentualImpostos = ? WHERE TipoServicoID = ?"), 1, true,
                      {gfArredondar(nacional.toDouble(), 2), qlonglong(t.id)});
    }
}

int colunaPercentualOrigem(int piOrigem)
{
    switch (piOrigem) {
    // 8 is national goods with more than 70 % imported content: a national good, as 3 is.
    case 0:
    case 3:
    case 4:
    case 5:
    case 8: return 1;
    case 1:
    case 2:
    case 6:
    case 7: return 2;
    default: return 0;
    }
}

double gfPegarPercentualImpostosProduto(long plProdutoId, int piOrigem)
{
    const int coluna = colunaPercentualOrigem(piOrigem);
    if (coluna == 0)
        return 0;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT ClassificacaoFiscal.PercentualProdNac, ClassificacaoFiscal.PercentualProdImp FROM Produto "
                       "INNER JOIN ClassificacaoFiscal ON Produto.ClassificacaoFiscalID = ClassificacaoFiscal.ClassificacaoFiscalID "
                       "WHERE Produto.ProdutoID = ?"),
        {qlonglong(plProdutoId)});
    if (rs.eof())
        return 0;
    return rs.campo(coluna == 1 ? 0 : 1).toDouble();
}
