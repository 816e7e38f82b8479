#include "stock/producao.h"
#include "common/mes_fechado.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nao_negativos.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"
#include "stock/acertos_estoque.h"
#include "stock/numeros_serie.h"
#include "transactions/valores_parametro.h"

#include <QMap>
#include <QPair>

namespace estoque {

namespace {

QVariant unidadeProducao() { return qlonglong(ui::servicos().unidadeAtual()); }
QVariant chaveProducao(long v) { return v > 0 ? QVariant(qlonglong(v)) : QVariant(); }
QVariant dataOuNuloProducao(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
QVariant memoProducao(const QString& s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant(QStringLiteral(".")) : QVariant(t);
}
QDate dataDoBanco(const db::Valor& v) { return v.isNull() ? QDate() : v.toDate(); }

struct CabecalhoGuardado {
    long tipo = 0;
    bool terceirizada = false;
    QDate data;
    long centroCusto = 0;
};

std::optional<CabecalhoGuardado> cabecalhoDaUnidade(long id)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT TipoProducaoID, Terceirizada, DataProducao, CentroCustoID FROM Producao WHERE "
                                 "ProducaoID = ? AND UnidadeOperacionalID = ?"),
                             {qlonglong(id), unidadeProducao()});
    if (rs.eof()) return std::nullopt;
    return CabecalhoGuardado{long(rs.campo(0).toLongLong()), rs.campo(1).toLongLong() != 0, dataDoBanco(rs.campo(2)),
                             long(rs.campo(3).toLongLong())};
}

bool producaoEmTransacao(long id)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE ProducaoID = ?"), {qlonglong(id)});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

// Why a stored production may not take these header values; empty when it may.
QString recusaDoCabecalho(const Producao& p, const CabecalhoGuardado& g)
{
    if (g.tipo == kProducaoControle && p.tipo != kProducaoControle) return kControleNaoVoltaAOrdem;
    if (g.tipo == kProducaoControle && comum::dataEmMesFechado(g.data)
        && (p.tipo != g.tipo || p.terceirizada != g.terceirizada || p.data != g.data))
        return comum::mensagemDataFechada(QStringLiteral("Data de Emissão"));
    // Nor may a control move into a closed month.
    if (p.tipo == kProducaoControle && comum::dataEmMesFechado(p.data) && (g.tipo != p.tipo || g.data != p.data))
        return comum::mensagemDataFechada(QStringLiteral("Data de Emissão"));
    if (g.terceirizada && !p.terceirizada && producaoEmTransacao(p.id)) return kControleComNotaFiscal;
    return {};
}

// A control moves the stock on its date: once its month is closed its items and materials stay.
comum::Resultado recusarControleFechado(const CabecalhoGuardado& g)
{
    if (g.tipo != kProducaoControle || !comum::dataEmMesFechado(g.data)) return comum::Resultado::sucesso();
    return comum::Resultado::falha(comum::mensagemDataFechada(QStringLiteral("Data de Emissão")),
                                   QStringLiteral("txtDataTransacao"));
}

// The control that holds the material line; none for a line of no production of the unit.
std::optional<CabecalhoGuardado> cabecalhoDoMaterial(long plProducaoProdutoId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT ProducaoID FROM ProducaoProduto WHERE ProducaoProdutoID = ?"),
                             {qlonglong(plProducaoProdutoId)});
    if (rs.eof()) return std::nullopt;
    const long producao = long(rs.campo(0).toLongLong());
    rs.fechar();
    return cabecalhoDaUnidade(producao);
}

using ChaveMaterial = QPair<long, bool>; // the material and its loss flag

struct MaterialNecessario {
    ChaveMaterial chave;
    double quantidade = 0;
};

// One composition level: per material and loss flag, the items' quantity times the use per unit.
QList<MaterialNecessario> necessidadeMateriais(long producao)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT c.ProdutoCompostoID, c.Perda, SUM(i.Quantidade * c.Quantidade) FROM "
                       "ProducaoProdutoProduzido i INNER JOIN ProdutoComposicao c ON c.ProdutoOriginalID = i.ProdutoID "
                       "WHERE i.ProducaoID = ? GROUP BY c.ProdutoCompostoID, c.Perda ORDER BY c.ProdutoCompostoID, "
                       "c.Perda"),
        {qlonglong(producao)});
    QList<MaterialNecessario> lista;
    for (; !rs.eof(); rs.moveNext())
        lista << MaterialNecessario{{long(rs.campo(0).toLongLong()), rs.campo(1).toLongLong() != 0},
                                    rs.campo(2).toDouble()};
    return lista;
}

// The recorded used or sent quantities, per material and loss flag, with the material's text.
struct QuantidadeRegistrada {
    double quantidade = 0;
    QString material;
};
QMap<ChaveMaterial, QuantidadeRegistrada> quantidadesRegistradas(long producao)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT pp.ProdutoID, pp.Perda, pp.QuantidadeEnviada, p.Codigo, p.Descricao FROM "
                       "ProducaoProduto pp INNER JOIN Produto p ON p.ProdutoID = pp.ProdutoID WHERE pp.ProducaoID = ? "
                       "AND pp.QuantidadeEnviada IS NOT NULL"),
        {qlonglong(producao)});
    QMap<ChaveMaterial, QuantidadeRegistrada> mapa;
    for (; !rs.eof(); rs.moveNext())
        mapa.insert({long(rs.campo(0).toLongLong()), rs.campo(1).toLongLong() != 0},
                    {rs.campo(2).toDouble(),
                     rs.campo(3).toString().trimmed() + QStringLiteral(" - ") + rs.campo(4).toString().trimmed()});
    return mapa;
}

// Deletes the materials and writes them again from the items; a material still needed keeps
// its recorded quantity, the others are named to pfConfirmar first.
comum::Resultado reconstruirMateriais(long producao, long centroCusto, qint16 permissao,
                                      const ConfirmarDescarteMateriais& pfConfirmar)
{
    const QMap<ChaveMaterial, QuantidadeRegistrada> mantidas = quantidadesRegistradas(producao);
    const QList<MaterialNecessario> necessarios = necessidadeMateriais(producao);
    QMap<ChaveMaterial, QuantidadeRegistrada> descartadas = mantidas;
    for (const MaterialNecessario& m : necessarios) descartadas.remove(m.chave);
    if (!descartadas.isEmpty() && pfConfirmar) {
        QStringList materiais;
        for (const QuantidadeRegistrada& q : descartadas) materiais << q.material;
        if (!pfConfirmar(materiais)) return comum::Resultado::falha({});
    }
    if (const int r = gfExecutarSQL(QStringLiteral("DELETE FROM ProducaoProduto WHERE ProducaoID = ?"), permissao,
                                    false, {qlonglong(producao)});
        r != kSqlExecutado)
        return comum::resultadoSql(r);
    for (const MaterialNecessario& m : necessarios) {
        const QVariant utilizada =
            mantidas.contains(m.chave) ? QVariant(mantidas.value(m.chave).quantidade) : QVariant();
        const int r = gfInserirComNovoID(QStringLiteral("ProducaoProduto"), [&](long chave) {
            return gfExecutarSQL(
                QStringLiteral("INSERT INTO ProducaoProduto (ProducaoProdutoID, UnidadeOperacionalID, CentroCustoID, "
                               "ProducaoID, ProdutoID, Quantidade, Perda, QuantidadeEnviada) VALUES (?, ?, ?, ?, ?, "
                               "?, ?, ?)"),
                permissao, false,
                {qlonglong(chave), unidadeProducao(), chaveProducao(centroCusto), qlonglong(producao),
                 qlonglong(m.chave.first), gfArredondar(m.quantidade, 5), m.chave.second ? 1 : 0, utilizada});
        });
        if (r != kSqlExecutado) return comum::resultadoSql(r);
    }
    return comum::Resultado::sucesso();
}

ItemProducao itemDoRegistro(db::Recordset& rs)
{
    return ItemProducao{long(rs.campo(0).toLongLong()), long(rs.campo(1).toLongLong()), rs.campo(2).toString(),
                        rs.campo(3).toString(),         rs.campo(4).toString(),         rs.campo(5).toDouble()};
}

MaterialProducao materialDoRegistro(db::Recordset& rs)
{
    MaterialProducao m;
    m.id = long(rs.campo(0).toLongLong());
    m.produtoId = long(rs.campo(1).toLongLong());
    m.codigo = rs.campo(2).toString();
    m.descricao = rs.campo(3).toString();
    m.simbologia = rs.campo(4).toString();
    m.unidadeDescricao = rs.campo(5).toString();
    m.subGrupo = rs.campo(6).toString();
    m.quantidade = rs.campo(7).toDouble();
    if (!rs.campo(8).isNull()) m.utilizada = rs.campo(8).toDouble();
    m.perda = rs.campo(9).toLongLong() != 0;
    return m;
}

const char* const kSelecaoMaterial =
    "SELECT pp.ProducaoProdutoID, pp.ProdutoID, p.Codigo, p.Descricao, u.Simbologia, u.Descricao, s.Descricao, "
    "pp.Quantidade, pp.QuantidadeEnviada, pp.Perda FROM ((ProducaoProduto pp INNER JOIN Produto p ON p.ProdutoID = "
    "pp.ProdutoID) LEFT JOIN UnidadeMedida u ON u.UnidadeMedidaID = p.UnidadeMedidaID) LEFT JOIN SubGrupoProduto s "
    "ON s.SubGrupoProdutoID = p.SubGrupoProdutoID ";

} // namespace

QString textoProducaoInexistente(const QString& psNumero)
{
    return QStringLiteral("A Produção número ") + psNumero + QStringLiteral(" não existe no Banco de Dados.");
}

std::optional<Producao> carregarProducao(long plId, long plTipo)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT pr.ProducaoID, pr.TipoProducaoID, pr.CentroCustoID, pr.DataProducao, "
                       "pr.DataInicioPrevista, pr.DataTerminoPrevista, pr.Lote, pr.OrdemServico, pr.Terceirizada, "
                       "pr.FornecedorID, pe.Nome, pe.CpfCnpj, pr.Observacao FROM Producao pr LEFT JOIN Pessoa pe ON "
                       "pe.PessoaID = pr.FornecedorID WHERE pr.ProducaoID = ? AND pr.TipoProducaoID = ? AND "
                       "pr.UnidadeOperacionalID = ?"),
        {qlonglong(plId), qlonglong(plTipo), unidadeProducao()});
    if (rs.eof()) return std::nullopt;
    Producao p;
    p.id = long(rs.campo(0).toLongLong());
    p.tipo = long(rs.campo(1).toLongLong());
    p.centroCustoId = long(rs.campo(2).toLongLong());
    p.data = dataDoBanco(rs.campo(3));
    p.inicio = dataDoBanco(rs.campo(4));
    p.termino = dataDoBanco(rs.campo(5));
    p.lote = long(rs.campo(6).toLongLong());
    p.ordemServico = rs.campo(7).toString();
    p.terceirizada = rs.campo(8).toLongLong() != 0;
    p.fornecedorId = long(rs.campo(9).toLongLong());
    if (p.fornecedorId != 0) {
        p.fornecedorNome = rs.campo(10).toString();
        p.fornecedorCpfCnpj = rs.campo(11).toString();
    }
    p.observacao = gfFormatarMemoTexto(rs.campo(12));
    return p;
}

long proximoLoteProducao()
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT MAX(Lote) FROM Producao WHERE UnidadeOperacionalID = ?"),
                             {unidadeProducao()});
    return (rs.eof() || rs.campo(0).isNull() ? 0 : long(rs.campo(0).toLongLong())) + 1;
}

comum::Resultado gravarProducao(Producao& p, qint16 piPermissao)
{
    const QString ordem = p.ordemServico.trimmed();
    const QVariant fornecedor = p.terceirizada ? transacoes::pessoaOuNulo(p.fornecedorId) : QVariant();
    QVariantList valores{chaveProducao(p.centroCustoId),
                         qlonglong(p.tipo),
                         p.data,
                         dataOuNuloProducao(p.inicio),
                         dataOuNuloProducao(p.termino),
                         qlonglong(p.lote),
                         ordem.isEmpty() ? QVariant() : QVariant(ordem),
                         p.terceirizada ? 1 : 0,
                         fornecedor,
                         memoProducao(p.observacao)};
    long novo = 0;
    const comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (p.id <= 0 && p.tipo == kProducaoControle && comum::dataEmMesFechado(p.data))
            return comum::Resultado::falha(comum::mensagemDataFechada(QStringLiteral("Data de Emissão")),
                                           QStringLiteral("txtDataTransacao"));
        if (p.id > 0) {
            const std::optional<CabecalhoGuardado> guardado = cabecalhoDaUnidade(p.id);
            if (!guardado)
                return comum::Resultado::falha(textoProducaoInexistente(QString::number(p.id)),
                                               QStringLiteral("txtNumeroPre"));
            if (const QString recusa = recusaDoCabecalho(p, *guardado); !recusa.isEmpty())
                return comum::Resultado::falha(recusa, QStringLiteral("txtDataTransacao"));
            QVariantList parametros = valores;
            parametros << gdtDataTrabalho << qlonglong(glUsuarioID) << qlonglong(p.id);
            return comum::resultadoSql(
                gfExecutarSQL(QStringLiteral(
                                  "UPDATE Producao SET CentroCustoID = ?, TipoProducaoID = ?, DataProducao = ?, "
                                  "DataInicioPrevista = ?, DataTerminoPrevista = ?, Lote = ?, OrdemServico = ?, "
                                  "Terceirizada = ?, FornecedorID = ?, Observacao = ?, ProdutoID = Null, Quantidade = "
                                  "Null, OutrasInformacoes = Null, DataAlteracao = ?, UsuarioAlteracao = ? WHERE "
                                  "ProducaoID = ?"),
                              piPermissao, true, parametros));
        }
        // The lot the screen proposed was read before this transaction: one another workstation
        // took meanwhile gives way to the next free one, read here under the write lock.
        if (p.lote > 0) {
            db::Recordset tomado =
                goConexao->consultar(QStringLiteral(
                                         "SELECT COUNT(*) FROM Producao WHERE UnidadeOperacionalID = ? AND Lote = ?"),
                                     {unidadeProducao(), qlonglong(p.lote)});
            const bool ocupado = tomado.campo(0).toLongLong() > 0;
            tomado.fechar();
            if (ocupado) {
                p.lote = proximoLoteProducao();
                valores[5] = qlonglong(p.lote);
            }
        }
        return comum::resultadoSql(gfInserirComNovoID(
            QStringLiteral("Producao"),
            [&](long chave) {
                QVariantList parametros{qlonglong(chave), unidadeProducao()};
                parametros << valores << gdtDataTrabalho << qlonglong(glUsuarioID);
                return gfExecutarSQL(
                    QStringLiteral("INSERT INTO Producao (ProducaoID, UnidadeOperacionalID, CentroCustoID, "
                                   "TipoProducaoID, DataProducao, DataInicioPrevista, DataTerminoPrevista, Lote, "
                                   "OrdemServico, Terceirizada, FornecedorID, Observacao, ProdutoID, Quantidade, "
                                   "OutrasInformacoes, DataInclusao, UsuarioInclusao) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?, ?, ?, Null, Null, Null, ?, ?)"),
                    piPermissao, true, parametros);
            },
            &novo));
    });
    if (r && p.id == 0) p.id = novo;
    return r;
}

QList<ItemProducao> itensProducao(long plProducaoId)
{
    QList<ItemProducao> lista;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT i.ProducaoProdutoProduzidoID, i.ProdutoID, p.Codigo, p.Descricao, u.Simbologia, "
                       "i.Quantidade FROM (ProducaoProdutoProduzido i INNER JOIN Produto p ON p.ProdutoID = "
                       "i.ProdutoID) LEFT JOIN UnidadeMedida u ON u.UnidadeMedidaID = p.UnidadeMedidaID WHERE "
                       "i.ProducaoID = ? ORDER BY p.Descricao, i.ProducaoProdutoProduzidoID"),
        {qlonglong(plProducaoId)});
    for (; !rs.eof(); rs.moveNext()) lista << itemDoRegistro(rs);
    return lista;
}

std::optional<ItemProducao> carregarItemProducao(long plProducaoId, long plItemId)
{
    for (const ItemProducao& i : itensProducao(plProducaoId))
        if (i.id == plItemId) return i;
    return std::nullopt;
}

bool produtoRepetidoNaProducao(long plProducaoId, long plProdutoId, long plExceto)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT COUNT(*) FROM ProducaoProdutoProduzido WHERE ProducaoID = ? AND ProdutoID = ? AND "
                       "ProducaoProdutoProduzidoID <> ?"),
        {qlonglong(plProducaoId), qlonglong(plProdutoId), qlonglong(plExceto)});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

comum::Resultado gravarItemProducao(long plProducaoId, ItemProducao& i, qint16 piPermissao,
                                    const ConfirmarDescarteMateriais& pfConfirmar)
{
    long novo = 0;
    const comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        const std::optional<CabecalhoGuardado> cabecalho = cabecalhoDaUnidade(plProducaoId);
        if (!cabecalho)
            return comum::Resultado::falha(textoProducaoInexistente(QString::number(plProducaoId)),
                                           QStringLiteral("txtNumeroPre"));
        if (comum::Resultado aberto = recusarControleFechado(*cabecalho); !aberto) return aberto;
        if (produtoRepetidoNaProducao(plProducaoId, i.produtoId, i.id))
            return comum::Resultado::falha(QStringLiteral("Registro já existe no banco de dados central."),
                                           QStringLiteral("txtProduto"));
        const double quantidade = gfArredondar(i.quantidade, 2);
        if (comum::Resultado n =
                comum::recusarNegativo(quantidade, QStringLiteral("Quantidade"), QStringLiteral("txtQuantidade"));
            !n)
            return n;
        const QVariant custo = chaveProducao(cabecalho->centroCusto);
        int gravado = kSqlExecutado;
        if (i.id > 0)
            gravado =
                gfExecutarSQL(QStringLiteral("UPDATE ProducaoProdutoProduzido SET CentroCustoID = ?, ProdutoID = "
                                             "?, Quantidade = ? WHERE ProducaoProdutoProduzidoID = ? AND "
                                             "ProducaoID = ?"),
                              piPermissao, false,
                              {custo, qlonglong(i.produtoId), quantidade, qlonglong(i.id), qlonglong(plProducaoId)});
        else
            gravado = gfInserirComNovoID(
                QStringLiteral("ProducaoProdutoProduzido"),
                [&](long chave) {
                    return gfExecutarSQL(QStringLiteral("INSERT INTO ProducaoProdutoProduzido "
                                                        "(ProducaoProdutoProduzidoID, UnidadeOperacionalID, "
                                                        "CentroCustoID, ProducaoID, ProdutoID, Quantidade) VALUES (?, "
                                                        "?, ?, ?, ?, ?)"),
                                         piPermissao, false,
                                         {qlonglong(chave), unidadeProducao(), custo, qlonglong(plProducaoId),
                                          qlonglong(i.produtoId), quantidade});
                },
                &novo);
        if (gravado != kSqlExecutado) return comum::resultadoSql(gravado);
        return reconstruirMateriais(plProducaoId, cabecalho->centroCusto, piPermissao, pfConfirmar);
    });
    if (r && i.id == 0) i.id = novo;
    return r;
}

comum::Resultado excluirItemProducao(long plProducaoId, long plItemId, qint16 piPermissao,
                                     const ConfirmarDescarteMateriais& pfConfirmar)
{
    return comum::gravarEmTransacao(
        [&]() -> comum::Resultado {
            const std::optional<CabecalhoGuardado> cabecalho = cabecalhoDaUnidade(plProducaoId);
            if (!cabecalho) return comum::Resultado::falha(comum::kErroExclusao);
            if (comum::Resultado aberto = recusarControleFechado(*cabecalho); !aberto) return aberto;
            const int r = gfExecutarSQL(QStringLiteral("DELETE FROM ProducaoProdutoProduzido WHERE "
                                                       "ProducaoProdutoProduzidoID = ? AND ProducaoID = ?"),
                                        piPermissao, true, {qlonglong(plItemId), qlonglong(plProducaoId)});
            if (r != kSqlExecutado) return comum::resultadoSql(r, comum::kErroExclusao);
            return reconstruirMateriais(plProducaoId, cabecalho->centroCusto, piPermissao, pfConfirmar);
        },
        comum::kErroExclusao);
}

int gfGerarSeriesItemProducao(long plProducaoId, long plProdutoId, double pdQuantidade, qint16 piPermissao)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT COUNT(*) FROM ProdutoSerie WHERE ProducaoID = ? AND "
                                                           "ProdutoID = ? AND UnidadeOperacionalID = ?"),
                                            {qlonglong(plProducaoId), qlonglong(plProdutoId), unidadeProducao()});
    if (!rs.eof() && rs.campo(0).toLongLong() > 0) return kSqlExecutado;
    rs.fechar();
    PedidoSeries pedido;
    pedido.produtoId = plProdutoId;
    pedido.producaoId = plProducaoId;
    pedido.unidadeId = ui::servicos().unidadeAtual();
    pedido.quantidade = pdQuantidade;
    return gfGerarNumerosSerie(pedido, piPermissao);
}

comum::Resultado excluirProducao(long plId, qint16 piPermissao)
{
    return comum::gravarEmTransacao(
        [&]() -> comum::Resultado {
            const std::optional<CabecalhoGuardado> cabecalho = cabecalhoDaUnidade(plId);
            if (!cabecalho) return comum::Resultado::falha(comum::kErroExclusao);
            if (comum::Resultado aberto = recusarControleFechado(*cabecalho); !aberto) return aberto;
            db::Recordset rs = goConexao->consultar(
                QStringLiteral("SELECT COUNT(*) FROM ProdutoSerie WHERE ProducaoID = ? AND (TransacaoID > 0 OR "
                               "DataVenda IS NOT NULL)"),
                {qlonglong(plId)});
            const bool vendida = !rs.eof() && rs.campo(0).toLongLong() > 0;
            rs.fechar();
            if (vendida) return comum::Resultado::falha(kProducaoComSerieVendida);
            if (producaoEmTransacao(plId)) return comum::Resultado::falha(kProducaoComNotaFiscal);
            for (const char* tabela : {"ProducaoProdutoProduzido", "ProducaoProduto", "ProdutoSerie", "Producao"}) {
                const int r =
                    gfExecutarSQL(QStringLiteral("DELETE FROM %1 WHERE ProducaoID = ?").arg(QLatin1String(tabela)),
                                  piPermissao, true, {qlonglong(plId)});
                if (r != kSqlExecutado) return comum::resultadoSql(r, comum::kErroExclusao);
            }
            return comum::Resultado::sucesso();
        },
        comum::kErroExclusao);
}

QList<MaterialProducao> materiaisProducao(long plProducaoId)
{
    QList<MaterialProducao> lista;
    db::Recordset rs = goConexao->consultar(QLatin1String(kSelecaoMaterial)
                                                + QStringLiteral("WHERE pp.ProducaoID = ? ORDER BY s.Descricao, "
                                                                 "p.Descricao, pp.ProducaoProdutoID"),
                                            {qlonglong(plProducaoId)});
    for (; !rs.eof(); rs.moveNext()) lista << materialDoRegistro(rs);
    return lista;
}

std::optional<MaterialProducao> carregarMaterialProducao(long plProducaoProdutoId)
{
    db::Recordset rs =
        goConexao->consultar(QLatin1String(kSelecaoMaterial) + QStringLiteral("WHERE pp.ProducaoProdutoID = ?"),
                             {qlonglong(plProducaoProdutoId)});
    if (rs.eof()) return std::nullopt;
    return materialDoRegistro(rs);
}

comum::Resultado gravarQuantidadeUtilizada(long plProducaoProdutoId, double pdQuantidade, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (const std::optional<CabecalhoGuardado> g = cabecalhoDoMaterial(plProducaoProdutoId))
            if (comum::Resultado aberto = recusarControleFechado(*g); !aberto) return aberto;
        if (comum::Resultado n = comum::recusarNegativo(pdQuantidade, QStringLiteral("Quantidade Real Utilizada"),
                                                        QStringLiteral("txtQuantidadeEnviada"));
            !n)
            return n;
        return comum::resultadoSql(
            gfExecutarSQL(QStringLiteral(
                              "UPDATE ProducaoProduto SET QuantidadeEnviada = ? WHERE ProducaoProdutoID = ?"),
                          piPermissao, true, {gfArredondar(pdQuantidade, 5), qlonglong(plProducaoProdutoId)}));
    });
}

comum::Resultado baixarMateriaisProducao(long plProducaoId, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (const std::optional<CabecalhoGuardado> g = cabecalhoDaUnidade(plProducaoId))
            if (comum::Resultado aberto = recusarControleFechado(*g); !aberto) return aberto;
        return comum::resultadoSql(
            gfExecutarSQL(QStringLiteral(
                              "UPDATE ProducaoProduto SET QuantidadeEnviada = Quantidade WHERE ProducaoID = ?"),
                          piPermissao, true, {qlonglong(plProducaoId)}));
    });
}

QList<NoItemArvore> arvoreComposicaoProducao(long plProducaoId)
{
    QList<NoItemArvore> arvore;
    const QList<ItemProducao> itens = itensProducao(plProducaoId);
    for (int n = 0; n < itens.size(); ++n) {
        const ItemProducao& item = itens[n];
        NoItemArvore no{QStringLiteral("P%1").arg(item.produtoId), item.descricao, {}};
        db::Recordset rs = goConexao->consultar(
            QStringLiteral("SELECT p.SubGrupoProdutoID, s.Descricao, p.ProdutoID, p.Descricao, c.Quantidade, "
                           "u.Simbologia FROM ((ProdutoComposicao c INNER JOIN Produto p ON p.ProdutoID = "
                           "c.ProdutoCompostoID) LEFT JOIN SubGrupoProduto s ON s.SubGrupoProdutoID = "
                           "p.SubGrupoProdutoID) LEFT JOIN UnidadeMedida u ON u.UnidadeMedidaID = p.UnidadeMedidaID "
                           "WHERE c.ProdutoOriginalID = ? ORDER BY s.Descricao, p.SubGrupoProdutoID, p.Descricao"),
            {qlonglong(item.produtoId)});
        long subGrupo = -1;
        for (bool primeiro = true; !rs.eof(); rs.moveNext(), primeiro = false) {
            const long grupo = long(rs.campo(0).toLongLong());
            if (primeiro || grupo != subGrupo) {
                subGrupo = grupo;
                no.subGrupos << NoSubGrupoArvore{QStringLiteral("G%1-%2").arg(grupo).arg(n + 1),
                                                 rs.campo(1).toString(),
                                                 {}};
            }
            const QString quantidade = gfFormatarNumeroBrasil(item.quantidade * rs.campo(4).toDouble(), 5);
            no.subGrupos.last().materiais << NoMaterialArvore{
                QStringLiteral("M%1-%2-%3").arg(rs.campo(2).toLongLong()).arg(n + 1).arg(no.subGrupos.size()),
                rs.campo(3).toString() + QStringLiteral(" (") + quantidade + QLatin1Char(' ') + rs.campo(5).toString()
                    + QLatin1Char(')')};
        }
        arvore << no;
    }
    return arvore;
}

QList<LinhaHistoricoProducao> historicoProducao(long plTipo, bool pbSomenteTerceirizada, const QDate& pdtDe,
                                                const QDate& pdtAte)
{
    QString sql = QStringLiteral("SELECT pr.ProducaoID, pr.DataProducao, pr.DataInicioPrevista, "
                                 "pr.DataTerminoPrevista, pe.Nome FROM Producao pr LEFT JOIN Pessoa pe ON pe.PessoaID "
                                 "= pr.FornecedorID WHERE pr.ProducaoID > 0 AND pr.TipoProducaoID = ?");
    QVariantList p{qlonglong(plTipo)};
    if (pbSomenteTerceirizada) sql += QStringLiteral(" AND pr.Terceirizada = 1");
    if (pdtDe.isValid()) {
        sql += QStringLiteral(" AND pr.DataProducao > ?");
        p << pdtDe.addDays(-1);
    }
    if (pdtAte.isValid()) {
        sql += QStringLiteral(" AND pr.DataProducao < ?");
        p << pdtAte.addDays(1);
    }
    sql += QStringLiteral(" AND pr.UnidadeOperacionalID = ? ORDER BY pr.DataProducao, pr.ProducaoID");
    p << unidadeProducao();
    QList<LinhaHistoricoProducao> lista;
    db::Recordset rs = goConexao->consultar(sql, p);
    for (; !rs.eof(); rs.moveNext())
        lista << LinhaHistoricoProducao{long(rs.campo(0).toLongLong()), dataDoBanco(rs.campo(1)),
                                        dataDoBanco(rs.campo(2)), dataDoBanco(rs.campo(3)), rs.campo(4).toString()};
    return lista;
}

} // namespace estoque
