#include "fiscal/registro_producao.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/planilha/escritor_xlsx.h"


#include <QFile>

namespace fiscal {

namespace {

QVariant idLivro(long v) { return QVariant::fromValue<qlonglong>(v); }

const QString ksColunasLivro = QStringLiteral(
    "P.Codigo, P.Descricao, P.NCM, P.AliquotaIPI, P.Unidade, M.LivroRegProducao_MovId, M.Doc_Data, M.Doc_Especie, "
    "M.Doc_Serie, M.Doc_Numero, M.Lan_ContaContabil, M.Lan_CodigoFiscal, M.Mov_Tipo, M.Mov_CodigoEntradaSaida, "
    "M.Mov_Quantidade, M.Mov_Valor, M.Mov_IPI, M.Est_Quantidade, M.Observacao");

int produtosDoLivro(const FiltroRegistroProducao& f, QList<long>& produtos,
                    const std::function<void(const QString&)>& msg)
{
    QString sql = QStringLiteral(
        "SELECT DISTINCT Produto.ProdutoID, Produto.Codigo, Produto.Descricao, UnidadeMedida.Simbologia, "
        "ClassificacaoFiscal.Codigo AS NCM, Produto.AliquotaIPI FROM (Produto INNER JOIN UnidadeMedida ON "
        "Produto.UnidadeMedidaID = UnidadeMedida.UnidadeMedidaID) INNER JOIN ClassificacaoFiscal ON "
        "Produto.ClassificacaoFiscalID = ClassificacaoFiscal.ClassificacaoFiscalID WHERE 1 = 1");
    if (f.somenteComComposicao)
        sql += QStringLiteral(" AND Produto.ProdutoID IN (SELECT ProdutoOriginalID FROM ProdutoComposicao)");
    if (f.somenteControleEstoque) sql += QStringLiteral(" AND Produto.ControlarEstoque <> 0");
    sql += QStringLiteral(" ORDER BY Produto.ProdutoID");
    db::Recordset rs = goConexao->consultar(sql);
    struct Linha {
        long id;
        QVariantList valores;
    };
    QList<Linha> linhas;
    for (; !rs.eof(); rs.moveNext())
        linhas << Linha{long(rs.campo(0).toLongLong()),
                        {rs.campo(0).variant(), rs.campo(1).variant(), rs.campo(2).variant(), rs.campo(3).variant(),
                         rs.campo(4).variant(), rs.campo(5).variant()}};
    if (msg) msg(QStringLiteral("Processando um total de %1 Produtos.").arg(linhas.size()));
    for (const Linha& l : linhas) {
        const int r =
            gfExecutarSQL(QStringLiteral("INSERT INTO LivroRegProducao_Produto (LivroRegProducao_ProdutoId, "
                                         "Codigo, Descricao, Unidade, NCM, AliquotaIPI, NumeroHD) VALUES (?, ?, "
                                         "?, ?, ?, ?, ?)"),
                          1, false, l.valores + QVariantList{gsNumeroHD});
        if (r != kSqlExecutado) return r;
        produtos << l.id;
    }
    return kSqlExecutado;
}

int movimentosDoProduto(const FiltroRegistroProducao& f, long produto)
{
    QString sql = QStringLiteral(
        "SELECT DISTINCT Transacao.TransacaoID, Transacao.Data, Transacao.ModeloNFID, SerieNF.Serie, "
        "Transacao.NumeroNotaFiscalTerceiro, Natureza.Codigo, TransacaoProduto.Quantidade, "
        "TransacaoProduto.ValorUnitario, TransacaoProduto.ValorIPI FROM ((((TransacaoProduto INNER JOIN Transacao ON "
        "TransacaoProduto.TransacaoID = Transacao.TransacaoID) INNER JOIN Natureza ON Transacao.NaturezaID = "
        "Natureza.NaturezaID) INNER JOIN ModeloNF ON Transacao.ModeloNFID = ModeloNF.ModeloNFID) INNER JOIN SerieNF ON "
        "Transacao.SerieNFID = SerieNF.SerieNFID) INNER JOIN Produto ON TransacaoProduto.ProdutoID = Produto.ProdutoID "
        "WHERE TransacaoProduto.ProdutoID = ? AND Transacao.UnidadeOperacionalID = ? AND Transacao.SensoID = 1 AND "
        "Transacao.Data >= ? AND Transacao.Data < ? AND Natureza.InfluenciaEstoque = 1");
    if (f.somenteControleEstoque) sql += QStringLiteral(" AND Produto.ControlarEstoque <> 0");
    sql += QStringLiteral(" ORDER BY Transacao.Data, Transacao.TransacaoID");
    db::Recordset rs = goConexao->consultar(sql, {idLivro(produto), idLivro(f.unidade), f.inicio, f.fim.addDays(1)});
    for (; !rs.eof(); rs.moveNext()) {
        const QVariantList valores{idLivro(produto),
                                   rs[QStringLiteral("Data")].toDate(),
                                   gfEspecieDocumentoLivro(long(rs[QStringLiteral("ModeloNFID")].toLongLong())),
                                   rs[QStringLiteral("Serie")].toString().left(10),
                                   rs[QStringLiteral("NumeroNotaFiscalTerceiro")].toString().left(10),
                                   rs[QStringLiteral("Codigo")].toString().left(10),
                                   QStringLiteral("E"),
                                   3,
                                   rs[QStringLiteral("Quantidade")].toDouble(),
                                   rs[QStringLiteral("ValorUnitario")].toDouble(),
                                   rs[QStringLiteral("ValorIPI")].toDouble(),
                                   gsNumeroHD};
        const int r = gfInserirComNovoID(QStringLiteral("LivroRegProducao_Mov"), [&](long id) {
            return gfExecutarSQL(
                QStringLiteral(
                    "INSERT INTO LivroRegProducao_Mov (LivroRegProducao_MovId, LivroRegProducao_ProdutoId, "
                    "Doc_Data, Doc_Especie, Doc_Serie, Doc_Numero, Lan_CodigoFiscal, Mov_Tipo, "
                    "Mov_CodigoEntradaSaida, Mov_Quantidade, Mov_Valor, Mov_IPI, NumeroHD) VALUES (?, ?, ?, ?, "
                    "?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                1, false, QVariantList{idLivro(id)} + valores);
        });
        if (r != kSqlExecutado) return r;
    }
    return kSqlExecutado;
}

} // namespace

QString gfEspecieDocumentoLivro(long plModeloNF)
{
    switch (plModeloNF) {
    case 1: return QStringLiteral("NF");
    case 2: return QStringLiteral("NFC");
    case 6: return QStringLiteral("NFEE");
    case 7: return QStringLiteral("NFST");
    case 8: return QStringLiteral("CTRC");
    case 9: return QStringLiteral("CTAC");
    case 10: return QStringLiteral("CA");
    case 11: return QStringLiteral("CTFC");
    case 55: return QStringLiteral("NFE");
    default: return QString();
    }
}

comum::Resultado gfMontarRegistroProducao(const FiltroRegistroProducao& f,
                                          const std::function<void(const QString&)>& pfMensagem)
{
    return comum::gravarEmTransacao([&] {
        if (gfExecutarSQL(QStringLiteral("DELETE FROM LivroRegProducao_Mov WHERE NumeroHD = ?"), 1, false, {gsNumeroHD})
                != kSqlExecutado
            || gfExecutarSQL(QStringLiteral("DELETE FROM LivroRegProducao_Produto WHERE NumeroHD = ?"), 1, false,
                             {gsNumeroHD})
                   != kSqlExecutado)
            return false;
        QList<long> produtos;
        if (produtosDoLivro(f, produtos, pfMensagem) != kSqlExecutado) return false;
        if (pfMensagem) pfMensagem(QStringLiteral("Processando lotes de Entradas...."));
        for (long p : produtos)
            if (movimentosDoProduto(f, p) != kSqlExecutado) return false;
        return true;
    });
}

report::Dados gfLerRegistroProducao()
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT ") + ksColunasLivro
            + QStringLiteral(" FROM LivroRegProducao_Produto P LEFT JOIN LivroRegProducao_Mov M ON "
                             "P.LivroRegProducao_ProdutoId = M.LivroRegProducao_ProdutoId AND P.NumeroHD = M.NumeroHD "
                             "WHERE P.NumeroHD = ? ORDER BY P.Descricao, P.NCM, P.AliquotaIPI, P.Unidade, M.Doc_Data, "
                             "M.LivroRegProducao_MovId"),
        {gsNumeroHD});
    return report::Dados::doRecordset(rs);
}

comum::Resultado gfExportarRegistroProducao(const QString& psArquivo)
{
    const report::Dados d = gfLerRegistroProducao();
    planilha::EscritorXlsx livro(psArquivo);
    if (!livro.aberto())
        return comum::Resultado::emCaixa(QStringLiteral("Não foi possível criar a planilha ") + psArquivo,
                                         comum::Caixa::Erro);
    const struct {
        const char* titulo;
        const char* coluna;
        bool numero;
    } colunas[] = {{"Código", "Codigo", false},
                   {"Produto", "Descricao", false},
                   {"UN", "Unidade", false},
                   {"NCM", "NCM", false},
                   {"Alíquota IPI", "AliquotaIPI", true},
                   {"Data", "Doc_Data", false},
                   {"Espécie", "Doc_Especie", false},
                   {"Série", "Doc_Serie", false},
                   {"Número", "Doc_Numero", false},
                   {"CFOP", "Lan_CodigoFiscal", false},
                   {"E / S", "Mov_Tipo", false},
                   {"Código E/S", "Mov_CodigoEntradaSaida", true},
                   {"Quantidade", "Mov_Quantidade", true},
                   {"Valor", "Mov_Valor", true},
                   {"IPI", "Mov_IPI", true}};
    int c = 0;
    for (const auto& col : colunas) livro.texto(0, c++, QString::fromUtf8(col.titulo), planilha::EstiloCelula::Negrito);
    for (int i = 0; i < d.quantidadeLinhas(); ++i) {
        c = 0;
        for (const auto& col : colunas) {
            const db::Valor v = d.valor(i, QString::fromLatin1(col.coluna));
            const int coluna = c++;
            if (v.isNull()) continue;
            if (col.numero)
                livro.numero(i + 1, coluna, v.toDouble());
            else if (QString::fromLatin1(col.coluna) == QLatin1String("Doc_Data"))
                livro.texto(i + 1, coluna, v.toDate().toString(QStringLiteral("dd/MM/yyyy")));
            else
                livro.texto(i + 1, coluna, v.toString());
        }
    }
    if (!livro.concluir())
        return comum::Resultado::emCaixa(QStringLiteral("Não foi possível gravar a planilha ") + psArquivo,
                                         comum::Caixa::Erro);
    return comum::Resultado::sucesso();
}

} // namespace fiscal
