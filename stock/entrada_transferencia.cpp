#include "stock/entrada_transferencia.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"
#include "stock/transferencia.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/pagamentos_venda.h"
#include "transactions/transporte_venda.h"
#include "transactions/venda.h"

namespace estoque {

namespace {

// The transaction core writes in the main window's current unit; while the entry is written
// that is the receiving unit, and everything else is asked of the real main window.
class ServicosDaUnidadeDestino : public ui::ServicosJanelaPrincipal {
public:
    ServicosDaUnidadeDestino(ui::ServicosJanelaPrincipal& base, long unidade) : base_(base), unidade_(unidade)
    {
        ui::definirServicos(this);
    }
    ~ServicosDaUnidadeDestino() override { ui::definirServicos(&base_); }
    ServicosDaUnidadeDestino(const ServicosDaUnidadeDestino&) = delete;
    ServicosDaUnidadeDestino& operator=(const ServicosDaUnidadeDestino&) = delete;

    void definirTextoRodape(const QString& texto) override { base_.definirTextoRodape(texto); }
    QString textoRodape() const override { return base_.textoRodape(); }
    long unidadeAtual() const override { return unidade_; }
    QString nomeUnidadeAtual() const override { return base_.nomeUnidadeAtual(); }
    void definirCursorOcupado(bool ocupado) override { base_.definirCursorOcupado(ocupado); }
    void habilitarMenu(const QString& nome, bool h) override { base_.habilitarMenu(nome, h); }
    bool menuHabilitado(const QString& nome) const override { return base_.menuHabilitado(nome); }
    bool menuVisivel(const QString& nome) const override { return base_.menuVisivel(nome); }
    void habilitarBotao(int numero, bool h) override { base_.habilitarBotao(numero, h); }
    bool botaoHabilitado(int numero) const override { return base_.botaoHabilitado(numero); }
    int alturaJanelaPrincipal() const override { return base_.alturaJanelaPrincipal(); }

private:
    ui::ServicosJanelaPrincipal& base_;
    long unidade_;
};

transacoes::Venda vendaDaEntrada(const CabecalhoEntradaTransferencia& c, qint16 permissao)
{
    transacoes::Venda v;
    transacoes::definirModo(
        v, transacoes::modoDaAbertura(transacoes::kEntrada, c.compra ? QStringLiteral("V") : QStringLiteral("OV"), 0));
    v.permissao = permissao;
    transacoes::CabecalhoVenda& h = v.cabecalho();
    h.centroCustoId = c.centroCustoId;
    h.modeloNFId = c.modeloNFId;
    h.serieNFId = c.serieNFId;
    h.notaTerceiro = true;
    h.numeroNota = c.numeroNota;
    h.data = c.data;
    h.dataEntrada = c.data;
    h.naturezaId = c.naturezaId;
    h.consumidorFinal = c.consumidorFinal;
    h.tipoLancamentoId = c.tipoLancamentoId;
    h.percentualComissao = c.percentualComissao;
    h.pessoaId = c.pessoaId;
    v.textos.pessoaNome = c.pessoaNome;
    h.endereco.logradouro = c.logradouro;
    h.endereco.numero = c.numero;
    h.endereco.complemento = c.complemento;
    h.endereco.cep = c.cep;
    h.endereco.bairroId = c.bairroId;
    h.endereco.telefone = c.telefone;
    h.endereco.pontoReferencia = c.pontoReferencia;
    h.vendedorId = c.compradorId;
    h.outrasInformacoes = c.outrasInformacoes;
    h.numeroPedido = c.numeroPedido;
    h.grupoTabelaPrecoId = c.grupoTabelaPrecoId;
    h.notaManual = c.notaManual;
    h.numeroNotaManual = c.numeroNotaManual;
    return v;
}

void linhaDaEntrada(transacoes::Venda& v, const LinhaEntradaTransferencia& l)
{
    transacoes::LinhaProdutoVenda& t = v.linha;
    t = transacoes::LinhaProdutoVenda{};
    t.produtoId = l.produtoId;
    t.gradeId = l.gradeId;
    t.naturezaId = v.cabecalho().naturezaId;
    t.centroCustoId = v.cabecalho().centroCustoId;
    t.quantidade = l.quantidade;
    t.valorUnitario = l.valorUnitario;
    t.valorOriginal = l.valorOriginal;
    t.descontoCliente = l.descontoCliente;
    t.descontoConcedido = l.descontoConcedido;
    t.aliquotaICMS = l.aliquotaICMS;
    t.valorICMS = l.valorICMS;
    t.aliquotaIPI = l.aliquotaIPI;
    t.valorIPI = l.valorIPI;
    // The sending unit's bases, as its invoice carries them.
    t.basesDigitadas = true;
    t.baseICMS = l.baseICMS;
    t.baseIPI = l.baseIPI;
    t.baseICMSST = l.baseICMSST;
    t.valorICMSST = l.valorICMSST;
    t.situacaoICMS = l.situacaoICMS;
    t.moedaId = l.moedaId;
    t.cotacao = l.cotacao;
    t.dataCotacao = l.dataCotacao;
    t.valorOutraMoeda = l.valorOutraMoeda;
}

// The line writes its quantity with the company's decimals for products; the stock moved is
// the one that left the sending unit, to the 5 decimals stock keeps.
int quantidadeDaOrigem(const transacoes::Venda& v, double quantidade)
{
    const double exata = gfArredondar(quantidade, 5);
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT Quantidade FROM TransacaoProduto WHERE TransacaoProdutoID = ?"),
                             {qlonglong(v.linha.transacaoProdutoId)});
    const bool igual = !rs.eof() && gfArredondar(rs.campo(0).toDouble(), 5) == exata;
    rs.fechar();
    if (igual) return kSqlExecutado;
    return gfExecutarSQL(QStringLiteral("UPDATE TransacaoProduto SET Quantidade = ? WHERE TransacaoProdutoID = ?"),
                         v.permissao, false, {exata, qlonglong(v.linha.transacaoProdutoId)});
}

} // namespace

comum::Resultado gravarEntradaTransferencia(const CabecalhoEntradaTransferencia& c,
                                            const QList<LinhaEntradaTransferencia>& linhas,
                                            const QList<TituloEntradaTransferencia>& titulos, qint16 piPermissao,
                                            long& plTransacaoId)
{
    ServicosDaUnidadeDestino unidade(ui::servicos(), c.unidadeDestino);
    transacoes::Venda v = vendaDaEntrada(c, piPermissao);
    plTransacaoId = 0;
    if (comum::Resultado r = transacoes::msInserir(v); !r) return r;
    // The entry names its exit at once: a second transfer of it collides on the unique index.
    const int origem = gfExecutarSQL(
        QStringLiteral("UPDATE Transacao SET TransacaoTransferidaID = ? WHERE TransacaoID = ?"), piPermissao, false,
        {qlonglong(c.origemId), qlonglong(v.cabecalho().transacaoId)});
    if (origem == kSqlChaveDuplicada) return comum::Resultado::falha(kOrigemTransferida);
    if (origem != kSqlExecutado) return transacoes::resultadoDoPasso(origem);
    for (const LinhaEntradaTransferencia& l : linhas) {
        linhaDaEntrada(v, l);
        int passo = transacoes::msInserirProdutoPacote(v);
        if (passo == kSqlExecutado) passo = quantidadeDaOrigem(v, l.quantidade);
        if (passo != kSqlExecutado) return transacoes::resultadoDoPasso(passo);
    }
    if (const int r = transacoes::atualizarDocumento(v, false, false); r != kSqlExecutado)
        return transacoes::resultadoDoPasso(r);
    // Transport, charges and the invoice's totals as the sending unit issued them.
    std::optional<transacoes::ResumoTransacao> resumo = transacoes::mfObterResumoTransacao(c.origemId);
    if (!resumo) return comum::Resultado::falha(comum::kErroGravacao);
    resumo->transacaoId = v.cabecalho().transacaoId;
    if (comum::Resultado r = transacoes::msAlterarResumo(*resumo, piPermissao); !r) return r;
    for (const TituloEntradaTransferencia& t : titulos) {
        v.pagamento = transacoes::ParcelaVenda{0, t.emissao, t.vencimento, t.valor, t.numeroDocumento};
        if (comum::Resultado r = transacoes::msInserirPagamento(v); !r) return r;
    }
    plTransacaoId = v.cabecalho().transacaoId;
    return comum::Resultado::sucesso();
}

bool notaJaRecebida(const QString& psNumero, long plPessoaId)
{
    return !psNumero.trimmed().isEmpty() && transacoes::notaTerceiroDuplicada(psNumero, plPessoaId, 0);
}

} // namespace estoque
