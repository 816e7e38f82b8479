/*
 * Looks up approximate tax percentages in TabelaIBPT by NCM code or service code and copies them
 * onto fiscal classifications and services. linhaIBPT does the one lookup that the plain query,
 * the screen query and the bulk update share, so the rules for codes and exceptions sit there. The
 * bulk update stores the results in ClassificacaoFiscal and Servico. The product query reads only
 * the stored classification figures, so a change in TabelaIBPT reaches it after the next bulk
 * update.
 */
#include "calc/ibpt.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/ui/dialogos.h"

#include <optional>

namespace {

struct PercentuaisIBPT {
    double nacional = 0;
    double importado = 0;
};

// Reads the exception as a decimal number after trimming, so "01" gives 1. On text that is not a
// number it returns false and numero receives 0, so callers must test the result before using the
// number.
bool excecaoNumerica(const QString& excecao, long* numero = nullptr)
{
    bool ok = false;
    const long n = excecao.trimmed().toLong(&ok);
    if (numero) *numero = n;
    return ok;
}

// Whether a row's exception answers the one asked for. No exception (or 0) takes the
// code's first row; a number above 0 the row with that number, written "1" or "01";
// anything else only a row without exception.
bool excecaoAtende(const QString& pedida, const db::Valor& daLinha)
{
    const QString ex = pedida.trimmed();
    if (ex.isEmpty() || ex == QLatin1String("0")) return true;
    long n = 0;
    // Comparing numbers and not texts lets "1" find a row holding "01". A request such as "00"
    // parses to 0, fails the n > 0 test and goes on to the last return, which accepts only a row
    // with a blank exception.
    if (excecaoNumerica(ex, &n) && n > 0) {
        long m = 0;
        return excecaoNumerica(daLinha.toString(), &m) && m == n;
    }
    return daLinha.toString().trimmed().isEmpty();
}

// A filled NCM takes precedence over the service code. The exception filters rows only for an NCM;
// a service takes its code's first row. An empty optional means no row matched, which keeps that
// case apart from a row whose percentages are 0.
std::optional<PercentuaisIBPT> linhaIBPT(const QString& ncm, const QString& excecao, const QString& servico)
{
    const bool porNcm = !ncm.trimmed().isEmpty();
    QString codigo = porNcm ? gfExtrairNumeros(ncm) : servico.trimmed();
    // An NCM that leaves nothing after gfExtrairNumeros is searched by its trimmed text.
    if (codigo.isEmpty()) codigo = ncm.trimmed();
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT Excecao, PercentualProdNac, PercentualProdImp FROM TabelaIBPT "
                                                      "WHERE Codigo = ? ORDER BY TabelaIBPTID"),
                                       {codigo});
    // The query orders by TabelaIBPTID, so when several rows satisfy the exception the one with
    // the lowest key wins on every run.
    for (; !rs.eof(); rs.moveNext()) {
        if (porNcm && !excecaoAtende(excecao, rs["Excecao"])) continue;
        return PercentuaisIBPT{gfArredondar(rs["PercentualProdNac"].toDouble(), 2),
                               gfArredondar(rs["PercentualProdImp"].toDouble(), 2)};
    }
    return std::nullopt;
}

} // namespace

bool gfConsultarTabelaIBPT(const QString& psNcm, const QString& psExcecao, const QString& psServico,
                           double& pdPercentualNacional, double& pdPercentualImportado)
{
    pdPercentualNacional = 0;
    pdPercentualImportado = 0;
    const auto p = linhaIBPT(psNcm, psExcecao, psServico);
    if (!p) return false;
    pdPercentualNacional = p->nacional;
    pdPercentualImportado = p->importado;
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
        // The exception is named in the message only when it is a number; other text still takes
        // part in the lookup.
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
    // The imported field is filled only for an NCM. For a service it keeps its previous text, so
    // the caller must clear it if needed.
    if (!ncm.isEmpty() && psImportado) *psImportado = gfFormatarNumeroBrasil(importado, 2);
    return true;
}

int gfAtualizarPercentuaisIBPT()
{
    struct Classificacao {
        long id;
        QString codigo;
        QString exTipi;
    };
    // The keys and codes are copied to a list inside a block, so the recordset is gone before the
    // lookups and updates begin.
    QList<Classificacao> classificacoes;
    {
        db::Recordset rs = calc::consultar(QStringLiteral("SELECT ClassificacaoFiscalID, Codigo, ExTipi FROM ClassificacaoFiscal"));
        for (; !rs.eof(); rs.moveNext())
            classificacoes.append({long(rs.campo(0).toLongLong()), rs["Codigo"].toString(), rs["ExTipi"].toString()});
    }
    for (const Classificacao& c : classificacoes) {
        if (c.codigo.trimmed().isEmpty()) continue;
        const auto p = linhaIBPT(c.codigo, c.exTipi, QString());
        // A code without a match keeps the percentages it already had; it is not reset to 0. Each
        // update is sent separately and no transaction is opened here, so rows written before a
        // failure are not undone by this function.
        if (!p) continue;
        const int r = gfExecutarSQL(QStringLiteral("UPDATE ClassificacaoFiscal SET PercentualProdNac = ?, PercentualProdImp = ? "
                                                   "WHERE ClassificacaoFiscalID = ?"),
                                    1, true, {p->nacional, p->importado, qlonglong(c.id)});
        if (r != kSqlExecutado) return r;
    }

    struct TipoServico {
        long id;
        QString codigo;
    };
    // DISTINCT gives one entry per service type however many services use it, since the UPDATE
    // below reaches all services of the type at once. Types that no service uses are not read.
    QList<TipoServico> tipos;
    {
        db::Recordset rs = calc::consultar(
            QStringLiteral("SELECT DISTINCT TipoServico.TipoServicoID, TipoServico.CodigoLST FROM Servico "
                           "INNER JOIN TipoServico ON Servico.TipoServicoID = TipoServico.TipoServicoID"));
        for (; !rs.eof(); rs.moveNext())
            tipos.append({static_cast<long>(rs.campo(0).toLongLong()), rs.campo(1).toString().trimmed()});
    }
    for (const TipoServico& t : tipos) {
        if (t.codigo.isEmpty()) continue;
        const auto p = linhaIBPT(QString(), QString(), t.codigo);
        if (!p) continue;
        const int r = gfExecutarSQL(QStringLiteral("UPDATE Servico SET PercentualImpostos = ? WHERE TipoServicoID = ?"), 1,
                                    true, {p->nacional, qlonglong(t.id)});
        if (r != kSqlExecutado) return r;
    }
    return kSqlExecutado;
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

// A result of 0 can mean an origin without a column, a product without a classification, or a
// stored percentage of 0; the caller cannot tell these apart.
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
    // The field index follows the SELECT order: column 1 reads field 0, the national figure, and
    // column 2 reads field 1, the imported one.
    return rs.campo(coluna == 1 ? 0 : 1).toDouble();
}
