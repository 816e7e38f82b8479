#include "products/moedas_produto.h"

#include "calc/consultas.h"
#include "calc/leitores.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "products/valores.h"

namespace produtos {

namespace {

int desmarcarPadrao(long produto, qint16 permissao)
{
    return gfExecutarSQL(QStringLiteral("UPDATE ProdutoMoeda SET Padrao = 0 WHERE ProdutoID = ?"), permissao, true, {chave(produto)});
}

int inserir(long produto, MoedaProduto& m, qint16 permissao)
{
    bool padrao = true;
    int r = kSqlExecutado;
    if (verificarMoedaPadrao(produto)) {
        padrao = m.padrao;
        if (padrao) r = desmarcarPadrao(produto, permissao);
    }
    if (r != kSqlExecutado) return r;
    const long unidade = unidadeAtual();
    long novo = 0;
    r = gfInserirComNovoID(
        QStringLiteral("ProdutoMoeda"),
        [&](long k) {
            return gfExecutarSQL(QStringLiteral("INSERT INTO ProdutoMoeda (UnidadeOperacionalID, ProdutoMoedaID, ProdutoID, MoedaID, "
                                                "Padrao, QuantidadeMoeda) VALUES (?, ?, ?, ?, ?, ?)"),
                                 permissao, true,
                                 {chave(unidade), chave(k), chave(produto), idOuNulo(m.moedaID), padrao ? 1 : 0,
                                  numeroArredondado(m.quantidade, 2)});
        },
        &novo);
    if (r == kSqlExecutado) {
        m.id = novo;
        m.padrao = m.padraoGravado = padrao;
    }
    return r;
}

int alterar(long produto, MoedaProduto& m, qint16 permissao)
{
    bool padrao = m.padrao;
    int r = kSqlExecutado;
    if (!verificarMoedaPadrao(produto)) {
        padrao = true;
    } else if (m.padrao && !m.padraoGravado) {
        r = desmarcarPadrao(produto, permissao);
    }
    if (r != kSqlExecutado) return r;
    r = gfExecutarSQL(QStringLiteral("UPDATE ProdutoMoeda SET MoedaID = ?, Padrao = ?, QuantidadeMoeda = ? WHERE ProdutoMoedaID = ?"),
                      permissao, true, {idOuNulo(m.moedaID), padrao ? 1 : 0, numeroArredondado(m.quantidade, 2), chave(m.id)});
    if (r == kSqlExecutado) m.padrao = m.padraoGravado = padrao;
    return r;
}

} // namespace

QList<LinhaMoedaProduto> listarMoedasProduto(long plProdutoID)
{
    QList<LinhaMoedaProduto> lista;
    QList<long> moedas;
    {
        db::Recordset rs = calc::consultar(QStringLiteral("SELECT ProdutoMoeda.ProdutoMoedaID, ProdutoMoeda.MoedaID, Moeda.Descricao, "
                                                          "ProdutoMoeda.QuantidadeMoeda, ProdutoMoeda.Padrao FROM ProdutoMoeda "
                                                          "INNER JOIN Moeda ON ProdutoMoeda.MoedaID = Moeda.MoedaID "
                                                          "WHERE ProdutoMoeda.ProdutoID = ?"),
                                           {chave(plProdutoID)});
        for (; !rs.eof(); rs.moveNext()) {
            LinhaMoedaProduto l;
            l.id = long(rs.campo(0).toLongLong());
            moedas << long(rs.campo(1).toLongLong());
            l.moeda = rs.campo(2).toString();
            l.quantidade = rs.campo(3).toDouble();
            l.padrao = rs.campo(4).toBool();
            lista << l;
        }
    }
    for (int i = 0; i < lista.size(); ++i) gfPegarCotacaoMoeda(moedas[i], lista[i].dataCotacao, lista[i].cotacao);
    return lista;
}

std::optional<MoedaProduto> lerMoedaProduto(long plId)
{
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT ProdutoMoeda.MoedaID, Moeda.Descricao, ProdutoMoeda.QuantidadeMoeda, "
                                                      "ProdutoMoeda.Padrao FROM ProdutoMoeda INNER JOIN Moeda ON "
                                                      "ProdutoMoeda.MoedaID = Moeda.MoedaID WHERE ProdutoMoeda.ProdutoMoedaID = ?"),
                                       {chave(plId)});
    if (rs.eof()) return std::nullopt;
    MoedaProduto m;
    m.id = plId;
    m.moedaID = long(rs.campo(0).toLongLong());
    m.moeda = rs.campo(1).toString();
    m.quantidade = gfFormatarValor(rs.campo(2).toDouble());
    m.padrao = m.padraoGravado = rs.campo(3).toBool();
    return m;
}

bool verificarMoedaPadrao(long plProdutoID)
{
    return plProdutoID != 0 && calc::existeLinha(QStringLiteral("SELECT ProdutoMoedaID FROM ProdutoMoeda WHERE ProdutoID = ? AND Padrao <> 0"), {chave(plProdutoID)});
}

bool verificarMoedaSelecionadaPadrao(long plId)
{
    return plId != 0 && calc::existeLinha(QStringLiteral("SELECT ProdutoMoedaID FROM ProdutoMoeda WHERE ProdutoMoedaID = ? AND Padrao <> 0"), {chave(plId)});
}

Checagem consistirMoedaProduto(const MoedaProduto& m)
{
    if (auto f = escolhido(m.moedaID.has_value(), QStringLiteral("cmbMoeda"), QStringLiteral("lblMoeda"), QStringLiteral("Valor Unitário em ")))
        return f;
    return numeroObrigatorio(m.quantidade, QStringLiteral("txtQuantidadeMoeda"), QStringLiteral("lblQuantidadeMoeda"),
                             QStringLiteral("Qtde de Moedas"));
}

Checagem verificarDuplicidadeMoeda(long plProdutoID, const MoedaProduto& m)
{
    if (!calc::existeLinha(QStringLiteral("SELECT ProdutoMoedaID FROM ProdutoMoeda WHERE ProdutoID = ? AND MoedaID = ? "
                                          "AND ProdutoMoedaID <> ?"),
                           {chave(plProdutoID), idOuNulo(m.moedaID), chave(m.id)}))
        return std::nullopt;
    return FalhaCampo{QStringLiteral("txtQuantidadeMoeda"), QStringLiteral("lblMoeda"), kRegistroExistente};
}

comum::Resultado gravarMoedaProduto(long plProdutoID, MoedaProduto& m, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&] {
        // The default currency changes by marking another one, never by unmarking it.
        if (m.id != 0 && verificarMoedaPadrao(plProdutoID) && !m.padrao && m.padraoGravado)
            return comum::Resultado::emCaixa(kMoedaPadraoDesmarcada, comum::Caixa::Erro);
        // A refused write has told the user in its own box.
        const int r = m.id == 0 ? inserir(plProdutoID, m, piPermissao) : alterar(plProdutoID, m, piPermissao);
        return r == kSqlExecutado ? comum::Resultado::sucesso() : comum::Resultado::falha({});
    });
}

bool moedaPadraoComOutras(long plProdutoID, long plId)
{
    const long quantas = long(calc::primeiroValor(QStringLiteral("SELECT COUNT(*) FROM ProdutoMoeda WHERE ProdutoID = ?"),
                                                  {chave(plProdutoID)})
                                  .toLongLong());
    return verificarMoedaSelecionadaPadrao(plId) && quantas > 1;
}

comum::Resultado excluirMoedaProduto(long plProdutoID, long plId, qint16 piPermissao)
{
    if (moedaPadraoComOutras(plProdutoID, plId))
        return comum::Resultado::emCaixa(kMoedaPadraoExcluida, comum::Caixa::Erro);
    return gfExecutarSQL(QStringLiteral("DELETE FROM ProdutoMoeda WHERE ProdutoMoedaID = ?"), piPermissao, true,
                         {chave(plId)})
                   == kSqlExecutado
               ? comum::Resultado::sucesso()
               : comum::Resultado::falha({});
}

} // namespace produtos
