#include "transactions/importacao_pedido_web.h"

#include "calc/impostos_produto.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "calc/estoque.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "parties/importacao_clientes.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"
#include "receivables/credito.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/carga_venda.h"
#include "transactions/escolha_produto_venda.h"
#include "transactions/linha_produto_venda.h"

#include <QHash>

namespace transacoes {

namespace {

using produtos::PedidoWeb;

QVariant idPedidoWeb(long v) { return qlonglong(v); }
QVariant textoPedidoWeb(const QString& s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}
long unidadePedidoWeb() { return ui::servicos().unidadeAtual(); }

long primeiraChavePedidoWeb(const QString& sql, const QVariantList& p)
{
    db::Recordset rs = goConexao->consultar(sql, p);
    return rs.eof() ? 0 : long(rs.campo(0).toLongLong());
}

QString semRetornosPedidoWeb(QString s)
{
    s.remove(QLatin1Char('\r'));
    return s.trimmed();
}

// The order number as the import screen shows it: a numeric code padded to five digits.
QString numeroMostrado(const QString& psCodigo)
{
    bool numerico = false;
    const qlonglong n = psCodigo.toLongLong(&numerico);
    return numerico ? QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')) : psCodigo;
}

struct ClientePedidoWeb {
    long pessoaId = 0;
    bool criado = false;
};

int inserirEnderecoPedidoWeb(const PedidoWeb& p, long plPessoaId, int piTipo, long plBairroId, qint16 piPermissao)
{
    return gfInserirComNovoID(QStringLiteral("PessoaEndereco"), [&](long id) {
        return gfExecutarSQL(
            QStringLiteral("INSERT INTO PessoaEndereco (UnidadeOperacionalID, PessoaEnderecoID, PessoaID, "
                           "TipoEnderecoID, Logradouro, Numero, Complemento, Cep, BairroID, Telefone1, Telefone2, Fax, "
                           "PontoDeReferencia, DataInclusao, UsuarioInclusao) VALUES (?, ?, ?, ?, ?, '.', ?, ?, ?, ?, "
                           "Null, Null, '.', ?, ?)"),
            piPermissao, false,
            {idPedidoWeb(unidadePedidoWeb()), idPedidoWeb(id), idPedidoWeb(plPessoaId), piTipo,
             textoPedidoWeb(p.logradouro), textoPedidoWeb(p.complemento), textoPedidoWeb(p.cep),
             idPedidoWeb(plBairroId), textoPedidoWeb(p.telefone), gdtDataTrabalho, qlonglong(glUsuarioID)});
    });
}

// The unit's party with the order's document, or a new client with its role, profile and
// addresses (a person's four, a company's three, all the order's address).
comum::Resultado obterIncluirClientePedidoWeb(const PedidoWeb& p, const OpcoesPedidoWeb& o, long plBairroId,
                                              ClientePedidoWeb& c)
{
    c.pessoaId = primeiraChavePedidoWeb(
        QStringLiteral("SELECT PessoaID FROM Pessoa WHERE CpfCnpj = ? AND UnidadeOperacionalID = ? ORDER BY PessoaID"),
        {p.documento(), idPedidoWeb(unidadePedidoWeb())});
    if (c.pessoaId > 0) return comum::Resultado::sucesso();
    const QString nome = semRetornosPedidoWeb(p.nomeCliente());
    long chave = 0;
    int r = gfInserirComNovoID(
        QStringLiteral("Pessoa"),
        [&](long id) {
            return gfExecutarSQL(
                QStringLiteral("INSERT INTO Pessoa (UnidadeOperacionalID, PessoaID, TipoPessoaID, SituacaoID, Nome, "
                               "CpfCnpj, Email, DataInclusao, UsuarioInclusao, Codigo, NomeFantasia, IeRg, HomePage, "
                               "Ccm, AtividadeComercialID, EstadoCivilID, NomeContato, DataNascimento) VALUES (?, ?, "
                               "?, 1, ?, ?, ?, ?, ?, ?, ?, ?, Null, Null, Null, Null, Null, Null)"),
                o.permissao, false,
                {idPedidoWeb(unidadePedidoWeb()), idPedidoWeb(id), p.tipo, textoPedidoWeb(nome),
                 textoPedidoWeb(p.documento()), textoPedidoWeb(p.email), gdtDataTrabalho, qlonglong(glUsuarioID),
                 textoPedidoWeb(p.codigoCliente), textoPedidoWeb(nome),
                 textoPedidoWeb(semRetornosPedidoWeb(p.registro()))});
        },
        &chave);
    if (r != kSqlExecutado) return comum::resultadoSql(r);
    c.pessoaId = chave;
    c.criado = true;
    r = gfExecutarSQL(QStringLiteral("DELETE FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID = 1"),
                      o.permissao, false, {idPedidoWeb(chave)});
    if (r == kSqlExecutado)
        r = gfExecutarSQL(QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, 1)"),
                          o.permissao, false, {idPedidoWeb(chave)});
    if (r == kSqlExecutado)
        r = gfExecutarSQL(
            QStringLiteral(
                "INSERT INTO PessoaCliente (UnidadeOperacionalID, CentroCustoID, AtividadeComercialID, "
                "PessoaID, DescontoPadrao, DescontoPadraoBaseICMS, DescontoPadraoBaseIPI) VALUES (?, ?, Null, "
                "?, 0, 0, 0)"),
            o.permissao, false, {idPedidoWeb(unidadePedidoWeb()), idPedidoWeb(o.centroCustoId), idPedidoWeb(chave)});
    const QList<int> tipos = p.empresa() ? QList<int>{2, 3, 4} : QList<int>{1, 2, 3, 4};
    for (int tipo : tipos)
        if (r == kSqlExecutado) r = inserirEnderecoPedidoWeb(p, chave, tipo, plBairroId, o.permissao);
    return comum::resultadoSql(r);
}

// The sale's header: the screen's choices, the client and the order's delivery address.
void montarCabecalhoPedidoWeb(Venda& v, const PedidoWeb& p, const OpcoesPedidoWeb& o, long plPessoaId, long plEstadoId,
                              long plCidadeId, long plBairroId)
{
    definirModo(v, modoDaAbertura(kSaida, QStringLiteral("V"), 0));
    v.permissao = o.permissao;
    gfPegarEstadoUnidade(v.ufUnidade, v.estadoUnidade);
    aplicarPessoa(v, plPessoaId, semRetornosPedidoWeb(p.nomeCliente()), lerDadosPessoaVenda(plPessoaId));
    CabecalhoVenda& c = v.cabecalho();
    c.centroCustoId = o.centroCustoId;
    c.modeloNFId = o.modeloNFId;
    c.serieNFId = o.serieNFId;
    c.data = p.data;
    c.naturezaId = o.naturezaId;
    c.consumidorFinal = false;
    c.condicaoPagamentoId = o.condicaoPagamentoId;
    c.tipoLancamentoId = o.tipoLancamentoId;
    c.vendedorId = o.vendedorId;
    c.outrasInformacoes = QStringLiteral(".");
    c.numeroPedido = p.codigo;
    c.grupoTabelaPrecoId = 0;
    c.notaManual = false;
    c.numeroNotaManual.clear();
    EnderecoDocumento& e = c.endereco;
    e.logradouro = p.logradouro;
    e.numero = QStringLiteral(".");
    e.complemento = p.complemento;
    e.cep = p.cep;
    e.bairroId = plBairroId;
    e.cidadeId = plCidadeId;
    e.estadoId = plEstadoId;
    e.uf = p.uf.toUpper();
    e.telefone = p.telefone;
    e.pontoReferencia = QStringLiteral(".");
}

// One item as the transaction form enters it: the product's rates and taxes for the client's
// state, the order's price and quantity; no dialog is opened (the file answers for it).
// The line's row alone: the document is brought up to date once, after the last line, so that
// an order costs the same per item however many it has.
comum::Resultado inserirItemPedidoWeb(Venda& v, const produtos::ItemPedidoWeb& i, const OpcoesPedidoWeb& o,
                                      double pdSaldo, LeiturasDocumentoVenda& leituras)
{
    PerguntasVenda semPerguntas;
    semPerguntas.escolherGrade = [](long, const QString&, long, double&) { return 0L; };
    semPerguntas.descricaoComplementar = [](const QString&) { return QString(); };
    semPerguntas.saldoEstoque = [pdSaldo](long) { return pdSaldo; };
    v.linha = LinhaProdutoVenda{};
    const EscolhaProduto e = escolherProduto(v, i.produtoId, OrigemProduto::Codigo, semPerguntas);
    if (e == EscolhaProduto::GradeAbandonada) return comum::Resultado::falha(kPedidoWebProdutoComGrade.arg(i.codigo));
    if (e == EscolhaProduto::SemEstoque) return comum::Resultado::falha(kPedidoWebSemEstoque.arg(i.codigo));
    if (gfPegarSituacaoTributariaProduto(i.produtoId, v.cabecalho().endereco.estadoId).isEmpty())
        return comum::Resultado::falha(kPedidoWebSemSituacao.arg(i.codigo));
    LinhaProdutoVenda& l = v.linha;
    l.quantidade = gfArredondar(i.quantidade, 2);
    l.valorUnitario = gfArredondar(i.preco, 5);
    l.descontoCliente = 0;
    l.descontoConcedido = 0;
    l.centroCustoId = o.centroCustoId;
    l.naturezaId = o.naturezaId;
    l.valorICMS.reset();
    l.valorIPI.reset();
    completarImpostosLinha(v, semPerguntas, false);
    definirTributacaoLinha(v);
    const int r = msInserirProdutoPacote(v.documento, l, o.permissao, leituras);
    if (r != kSqlExecutado) return comum::resultadoSql(r);
    // A fresh key each line: appended, not looked for among the lines before it.
    v.documento.produtos.append(l);
    return comum::Resultado::sucesso();
}

// What the order finds before its write: the client's state and the stock each item's line
// meets, the earlier lines of the same product taken off as their rows take them off the
// balance. Read once per product, as the form reads them when a line is chosen.
struct JulgamentoPedidoWeb {
    long estadoId = 0;
    QList<double> saldos; // by item
};

comum::Resultado julgarPedidoWeb(const PedidoWeb& p, const OpcoesPedidoWeb& o, JulgamentoPedidoWeb& j)
{
    if (mfVerificarPedidoExiste(p.codigo) > 0)
        return comum::Resultado::falha(kPedidoWebJaImportado.arg(numeroMostrado(p.codigo)));
    j.estadoId =
        primeiraChavePedidoWeb(QStringLiteral(
                                   "SELECT EstadoID FROM Estado WHERE UF = ? AND PaisID = 1 ORDER BY EstadoID"),
                               {p.uf.toUpper()});
    if (j.estadoId <= 0) return comum::Resultado::falha(QStringLiteral("Estado do Cliente inválido - ") + p.uf);
    const bool bloqueia = gfPegarBloqueioVendaNegativa();
    // The sale's lines count in the balance when its nature moves stock and its date is not
    // past the working date the balance is taken at.
    const bool saidaConta =
        primeiraChavePedidoWeb(QStringLiteral("SELECT InfluenciaEstoque FROM Natureza WHERE NaturezaID = ?"),
                               {idPedidoWeb(o.naturezaId)})
            != 0
        && p.data <= gdtDataTrabalho;
    struct Saldo {
        double quantidade = 0;
        bool controlado = false;
    };
    QHash<long, Saldo> saldos;
    j.saldos.reserve(p.itens.size());
    for (const produtos::ItemPedidoWeb& i : p.itens) {
        auto s = saldos.find(i.produtoId);
        const bool primeiro = s == saldos.end();
        if (primeiro) {
            if (gfVerificarGradeProduto(i.produtoId))
                return comum::Resultado::falha(kPedidoWebProdutoComGrade.arg(i.codigo));
            Saldo novo;
            novo.controlado =
                primeiraChavePedidoWeb(QStringLiteral("SELECT ControlarEstoque FROM Produto WHERE ProdutoID = ?"),
                                       {idPedidoWeb(i.produtoId)})
                != 0;
            novo.quantidade = gfCalcularEstoqueAteData(i.produtoId, gdtDataTrabalho);
            s = saldos.insert(i.produtoId, novo);
        }
        j.saldos << s->quantidade;
        if (bloqueia && s->quantidade < 0) return comum::Resultado::falha(kPedidoWebSemEstoque.arg(i.codigo));
        if (primeiro && gfPegarSituacaoTributariaProduto(i.produtoId, j.estadoId).isEmpty())
            return comum::Resultado::falha(kPedidoWebSemSituacao.arg(i.codigo));
        if (saidaConta && s->controlado) s->quantidade -= gfArredondar(i.quantidade, 2);
    }
    return comum::Resultado::sucesso();
}

} // namespace

long mfVerificarPedidoExiste(const QString& psNumeroPedido)
{
    const QString codigo = psNumeroPedido.trimmed();
    bool numerico = false;
    const qlonglong n = codigo.toLongLong(&numerico);
    return primeiraChavePedidoWeb(
        QStringLiteral("SELECT TransacaoID FROM Transacao WHERE UnidadeOperacionalID = ? AND TipoTransacaoID = 1 AND "
                       "(NumeroPedido = ? OR NumeroPedido = ?) ORDER BY TransacaoID"),
        {idPedidoWeb(unidadePedidoWeb()), codigo, numerico ? QString::number(n) : codigo});
}

ResultadoPedidoWeb importarPedidoWeb(const PedidoWeb& p, const OpcoesPedidoWeb& o)
{
    ResultadoPedidoWeb r;
    JulgamentoPedidoWeb julgamento;
    static_cast<comum::Resultado&>(r) = julgarPedidoWeb(p, o, julgamento);
    if (!r.ok) return r;
    Venda v;
    ClientePedidoWeb cliente;
    static_cast<comum::Resultado&>(r) = comum::gravarEmTransacao([&] {
        // Checked again inside the write: another workstation may have imported it meanwhile.
        if (mfVerificarPedidoExiste(p.codigo) > 0)
            return comum::Resultado::falha(kPedidoWebJaImportado.arg(numeroMostrado(p.codigo)));
        const long estado = julgamento.estadoId;
        const long cidade = pessoas::obterIncluirCidade(p.cidade, estado, o.permissao);
        const long bairro = cidade > 0 ? pessoas::obterIncluirBairro(p.bairro, cidade, o.permissao) : 0;
        if (bairro <= 0) return comum::Resultado::falha(comum::kErroGravacao);
        comum::Resultado passo = obterIncluirClientePedidoWeb(p, o, bairro, cliente);
        if (!passo.ok) return passo;
        montarCabecalhoPedidoWeb(v, p, o, cliente.pessoaId, estado, cidade, bairro);
        const ResultadoComBaixa cabecalho = msInserir(v.documento, o.permissao);
        if (!cabecalho.ok) return static_cast<comum::Resultado>(cabecalho);
        if (!transacaoDaUnidade(v.cabecalho().transacaoId)) return comum::Resultado::falha(comum::kErroGravacao);
        LeiturasDocumentoVenda leituras;
        for (qsizetype k = 0; k < p.itens.size(); ++k) {
            passo = inserirItemPedidoWeb(v, p.itens[k], o, julgamento.saldos[k], leituras);
            if (!passo.ok) return passo;
        }
        // The freight goes on the header once the lines exist: it is spread over them, inside
        // their ICMS bases, and the totals and installments follow.
        if (p.frete() != 0) {
            const int frete = gfExecutarSQL(QStringLiteral("UPDATE Transacao SET ValorFrete = ? WHERE TransacaoID = ?"),
                                            o.permissao, false, {p.frete(), idPedidoWeb(v.cabecalho().transacaoId)});
            if (frete != kSqlExecutado) return comum::resultadoSql(frete);
        }
        passo = resultadoDoPasso(atualizarDocumento(v.documento, o.permissao, false, true));
        if (!passo.ok) return passo;
        // Judged on the installments just written; the screen shows the refusal after the rollback.
        if (comum::Resultado limite = recusaLimiteCredito(v.cabecalho().pessoaId); !limite) return limite;
        v.documento.parcelas = lerParcelasDocumento(v.cabecalho().transacaoId);
        return static_cast<comum::Resultado>(
            baixarDepoisDaGravacao(v.documento, o.permissao, comum::Resultado::sucesso()));
    });
    if (!r.ok) return r;
    r.transacaoId = v.cabecalho().transacaoId;
    r.pessoaId = cliente.pessoaId;
    r.clienteCriado = cliente.criado;
    r.mensagem = QStringLiteral("Pedido nº %1 incluído com sucesso na transação nº %2")
                     .arg(numeroMostrado(p.codigo))
                     .arg(r.transacaoId, 5, 10, QLatin1Char('0'));
    return r;
}

} // namespace transacoes
