#include "pos/venda_rapida.h"

#include "calc/impostos_produto.h"
#include "calc/totais.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "common/literais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "pos/recebimento_venda.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/carga_venda.h"
#include "transactions/escolha_produto_venda.h"
#include "transactions/exclusao_venda.h"

namespace balcao {

namespace {

QVariant idVenda(long v) { return qlonglong(v); }

bool numeroValido(const QString& psTexto)
{
    bool ok = false;
    psTexto.trimmed().toLongLong(&ok);
    return ok;
}

// The header as the express sale writes it: the unit's defaults on a sale exit.
void montarCabecalho(VendaRapida& v, const QDate& pdtData, long plVendedorId)
{
    const ConfiguracaoVendaRapida& cfg = *v.configuracao;
    transacoes::Venda& venda = v.venda;
    const qint16 permissao = venda.permissao;
    transacoes::definirModo(venda, transacoes::modoDaAbertura(transacoes::kSaida, QStringLiteral("V"), 0));
    venda.permissao = permissao;
    gfPegarEstadoUnidade(venda.ufUnidade, venda.estadoUnidade);
    // The client's commercial address goes with the sale: its NF-e names the recipient's address.
    const QString nome = gfPegarCampoPorID(cfg.pessoaId, QStringLiteral("Pessoa"), QStringLiteral("Nome"));
    transacoes::aplicarPessoa(venda, cfg.pessoaId, nome, transacoes::lerDadosPessoaVenda(cfg.pessoaId));
    transacoes::CabecalhoVenda& c = venda.cabecalho();
    // A client without an address (the final consumer) buys at the counter: the sale is taxed in
    // the unit's own state.
    if (c.endereco.estadoId <= 0) {
        c.endereco.estadoId = venda.estadoUnidade;
        c.endereco.uf = venda.ufUnidade;
        if (c.ufDestinatario.isEmpty()) c.ufDestinatario = venda.ufUnidade;
    }
    c.centroCustoId = cfg.centroCustoId;
    c.modeloNFId = cfg.modeloNFId;
    c.serieNFId = cfg.serieNFId;
    c.data = pdtData;
    c.naturezaId = cfg.naturezaId;
    c.consumidorFinal = false;
    // The condition is the payment's: until the sale is paid it has none, so that its items
    // never split the total into installments of their own.
    c.condicaoPagamentoId = 0;
    c.tipoLancamentoId = cfg.tipoPagamentoId;
    c.percentualComissao = 0;
    c.vendedorId = plVendedorId;
    c.outrasInformacoes = QStringLiteral(".");
    c.numeroPedido.clear();
    c.grupoTabelaPrecoId = 0;
    c.notaManual = cfg.notaFiscalManual;
    c.numeroNotaManual.clear();
    c.fonteNegocioId = 0;
}

} // namespace

void carregarConfiguracao(VendaRapida& v, long plUnidadeId)
{
    v.configuracao = lerConfiguracaoVendaRapida(plUnidadeId);
    v.estadoCliente = 0;
    if (!v.configuracao) return;
    const transacoes::DadosPessoaVenda d = transacoes::lerDadosPessoaVenda(v.configuracao->pessoaId);
    if (d.temEnderecoComercial) v.estadoCliente = d.comercial.estadoId;
    if (v.estadoCliente <= 0) {
        QString uf;
        gfPegarEstadoUnidade(uf, v.estadoCliente);
    }
}

bool vendaPaga(long plTransacaoId)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT LancamentoID FROM Lancamento WHERE TransacaoID = ?"),
                                            {idVenda(plTransacaoId)});
    return plTransacaoId > 0 && !rs.eof();
}

comum::Resultado abrirVenda(VendaRapida& v, const QDate& pdtData, long plVendedorId, const QString& psNumeroMesa)
{
    if (v.aberta() || !v.configuracao) return comum::Resultado::falha({});
    const bool comanda = v.configuracao->vendaPorComanda;
    if (comanda && psNumeroMesa.trimmed().isEmpty())
        return comum::Resultado::falha(QStringLiteral("O campo N.º Mesa precisa ser informado."),
                                       QStringLiteral("txtNumero"));
    if (comanda && !numeroValido(psNumeroMesa))
        return comum::Resultado::falha(QStringLiteral("O campo N.º Mesa deve ser numérico."),
                                       QStringLiteral("txtNumero"));
    // Read again: another workstation may have changed the defaults.
    v.configuracao = lerConfiguracaoVendaRapida(v.configuracao->unidadeId);
    if (!v.configuracao) return comum::Resultado::falha({});
    montarCabecalho(v, pdtData, plVendedorId);
    transacoes::DocumentoVenda& d = v.venda.documento;
    const qint16 permissao = v.venda.permissao;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        const transacoes::ResultadoComBaixa cabecalho = transacoes::msInserir(d, permissao);
        if (!cabecalho.ok) return static_cast<comum::Resultado>(cabecalho);
        // What the transaction form's header leaves to its own screens: the series of the
        // sale's invoice and the table or comanda number.
        const QVariant mesa = comanda ? QVariant(psNumeroMesa.trimmed()) : QVariant();
        return comum::resultadoSql(
            gfExecutarSQL(QStringLiteral("UPDATE Transacao SET SerieNFID = ?, NumeroComandaVenda = ? WHERE "
                                         "TransacaoID = ?"),
                          permissao, false,
                          {v.configuracao->serieNFId > 0 ? QVariant(qlonglong(v.configuracao->serieNFId)) : QVariant(),
                           mesa, idVenda(d.cabecalho.transacaoId)}));
    });
    if (!r.ok) {
        d.cabecalho.transacaoId = 0;
        return r;
    }
    return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
}

long consultarProduto(const VendaRapida& v, const QString& psTexto)
{
    const bool barras = v.configuracao && v.configuracao->porCodigoBarras();
    db::Recordset rs =
        goConexao->consultar(barras
                                 ? QStringLiteral(
                                     "SELECT ProdutoID FROM Produto WHERE CodigoBarra = ? ORDER BY ProdutoID")
                                 : QStringLiteral("SELECT ProdutoID FROM Produto WHERE Codigo = ? ORDER BY ProdutoID"),
                             {psTexto.trimmed()});
    return rs.eof() ? 0 : long(rs.campo(0).toLongLong());
}

transacoes::EscolhaProduto escolherItem(VendaRapida& v, long plProdutoId, const transacoes::PerguntasVenda& p)
{
    v.venda.linha = transacoes::LinhaProdutoVenda{};
    const transacoes::EscolhaProduto e =
        transacoes::escolherProduto(v.venda, plProdutoId, transacoes::OrigemProduto::Codigo, p);
    if (e != transacoes::EscolhaProduto::Escolhida) {
        v.venda.linha = transacoes::LinhaProdutoVenda{};
        return e;
    }
    if (v.configuracao) {
        v.venda.linha.centroCustoId = v.configuracao->centroCustoId;
        v.venda.linha.naturezaId = v.configuracao->naturezaId;
        v.venda.linha.naturezaTexto = transacoes::textoNatureza(v.configuracao->naturezaId);
    }
    return e;
}

transacoes::ResultadoComBaixa gravarItem(VendaRapida& v, const transacoes::PerguntasVenda& p)
{
    auto falha = [](const QString& texto, const QString& campo = {}) {
        transacoes::ResultadoComBaixa r;
        static_cast<comum::Resultado&>(r) = comum::Resultado::falha(texto, campo);
        return r;
    };
    transacoes::LinhaProdutoVenda& l = v.venda.linha;
    if (!v.aberta() || l.produtoId <= 0) return falha(kProdutoInexistente, QStringLiteral("txtProduto"));
    if (l.quantidade <= 0) return falha(transacoes::kQuantidadeItemNaoPositiva, QStringLiteral("txtQuantidade"));
    if (gfPegarSituacaoTributariaProduto(l.produtoId, v.venda.cabecalho().endereco.estadoId).isEmpty()) {
        transacoes::ResultadoComBaixa r = falha(kSituacaoTributariaAusente);
        r.caixa = comum::Caixa::Erro;
        return r;
    }
    if (!transacoes::completarImpostosLinha(v.venda, p)) return falha(kSerieNaoEscolhida);
    transacoes::definirTributacaoLinha(v.venda);
    const qint16 permissao = v.venda.permissao;
    transacoes::ResultadoComBaixa gravado;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        comum::Resultado reaberto;
        if (vendaPaga(v.transacaoId()) && !removerRecebimentos(v.transacaoId(), permissao, &reaberto)) return reaberto;
        gravado = transacoes::gravarProduto(v.venda.documento, l, permissao, false);
        return static_cast<comum::Resultado>(gravado);
    });
    if (!r.ok) {
        transacoes::ResultadoComBaixa f;
        static_cast<comum::Resultado&>(f) = r;
        return f;
    }
    v.venda.linha = transacoes::LinhaProdutoVenda{};
    return gravado;
}

comum::Resultado excluirVenda(VendaRapida& v)
{
    if (!v.aberta()) return comum::Resultado::sucesso();
    if (vendaPaga(v.transacaoId())) return comum::Resultado::falha(kVendaPagaNaoExcluida);
    const comum::Resultado r = transacoes::msExcluir(v.venda);
    if (r.ok) liberarVenda(v);
    return r;
}

void liberarVenda(VendaRapida& v)
{
    const qint16 permissao = v.venda.permissao;
    v.venda = transacoes::Venda{};
    v.venda.permissao = permissao;
}

TotaisVenda lerTotaisVenda(long plTransacaoId)
{
    TotaisVenda t;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT ValorTotalProdutos, ValorTotalIPI, ValorTotalICMS, TotalICMSSubst, ValorTotalServicos, "
                       "ValorTotalISSRetido, ValorTotalISSDevido, ValorTotalPISRetido, ValorTotalIRRFRetido, "
                       "ValorTotalINSSRetido, ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?"),
        {idVenda(plTransacaoId)});
    if (rs.eof()) return t;
    double* campos[] = {&t.produtos,  &t.ipi,           &t.icms, &t.icmsST, &t.servicos, &t.issRetido,
                        &t.issDevido, &t.pisCofinsCssl, &t.irrf, &t.inss,   &t.total};
    for (int i = 0; i < 11; ++i) *campos[i] = rs.campo(i).toDouble();
    t.descontoEspecial = gfSomarDescontoEspecial(plTransacaoId);
    return t;
}

std::optional<QString> caminhoLogotipo(long plUnidadeId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT CaminhoLogotipo FROM Configuracao WHERE ClienteID = ?"),
                             {idVenda(plUnidadeId)});
    if (rs.eof()) return std::nullopt;
    return rs.campo(0).toString();
}

QList<transacoes::LinhaGradeProduto> itensVenda(long plTransacaoId)
{
    return transacoes::lerLinhasProduto(plTransacaoId);
}

} // namespace balcao
