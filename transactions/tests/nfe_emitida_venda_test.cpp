// A combined sale whose NF-e another workstation sent, had authorised, denied or cancelled while this
// form still held the sale: each save of the form, through its own writer, is refused and nothing
// it stored moves (deleting is refused before, by its own rule). An NF-e only validated or rejected
// leaves the sale open: its file is made again.
#include "transactions/alteracao_valores_venda.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/detalhes_produto.h"
#include "transactions/kit_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/pagamentos_venda.h"
#include "transactions/mes_fechado_venda.h"
#include "transactions/servico_venda.h"
#include "transactions/tests/venda_teste.h"
#include "transactions/transporte_venda.h"

#include <functional>

namespace transacoes::teste {
namespace {

// Runs the writers a sale form can call while an NF-e row exists for the same sale. The fixture
// stores a sale with a product line, a service line and two installments, then adds the NF-e in a
// chosen situation. One test tries a table of writers against the situations that block the sale
// and compares a text image of the stored rows after each attempt. The other saves through three
// of those writers and expects success. The NF-e goes in after the sale, since it carries the
// sale's id and would block the saves that build it.
inline constexpr long kServicoInstalacao = 1; // by the unit, 2% ISS payable

class NFeEmitidaVenda : public TesteVenda {
protected:
    void SetUp() override
    {
        TesteVenda::SetUp();
        sql("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
            "(1, 'Unidade', 'UN', 7)");
        sql("INSERT INTO SubGrupoServico (SubGrupoServicoID, GrupoServicoID, Descricao, UnidadeOperacionalID) VALUES "
            "(1, 1, 'Instalação em Goiânia', 7)");
        // The service points at unit 1 and subgroup 1, so those two rows are inserted before it.
        // Apart from ISS its rates are zero.
        sql("INSERT INTO Servico (ServicoID, Codigo, Descricao, UnidadeMedidaID, SubGrupoServicoID, ValorReais, "
            "PercentualISS, PercentualPIS, PercentualCofins, PercentualCSSL, PercentualINSS, PercentualIRRF, "
            "RetencaoISS, RetencaoPIS, RetencaoINSS, RetencaoIRRF, CentroCustoID, UnidadeOperacionalID) VALUES "
            "(?, 'S1', 'Instalação', 1, 1, 100, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 7)",
            {qlonglong(kServicoInstalacao)});
        // Kit 1 holds two of kParafuso. The kit writer in the table below asks for it by this id,
        // so the two must change together.
        sql("INSERT INTO PacoteVenda (PacoteVendaID, Descricao) VALUES (1, 'Kit Goiânia')");
        sql("INSERT INTO PacoteVendaItem (PacoteVendaItemID, PacoteVendaID, ProdutoID, Quantidade) VALUES "
            "(1, 1, ?, 2)",
            {qlonglong(kParafuso)});
    }
    // The sale with a line of each kind, as the form holds it when the other workstation acts.
    Venda vendaGravada()
    {
        // The steps use EXPECT and not ASSERT because a function that returns a value cannot
        // contain a fatal gtest assertion. A failed step therefore still returns a sale, perhaps
        // incomplete.
        Venda v = venda(3);
        EXPECT_TRUE(msInserir(v).ok);
        linha(v, kPorca, 2);
        EXPECT_TRUE(msInserirProduto(v).ok);
        // Starts from an empty service line, then picks the service, sets the quantity and only
        // then computes the taxes, so that they are worked out for the final quantity.
        v.servico = LinhaServicoVenda{};
        EXPECT_TRUE(escolherServico(v, kServicoInstalacao));
        v.servico.quantidade = 1;
        calcularImpostosServicoLinha(v);
        EXPECT_TRUE(msInserirServico(v).ok);
        // The cases that change and delete an installment take the first one of this list, so it
        // must not be empty.
        EXPECT_EQ(v.documento.parcelas.size(), 2);
        return v;
    }
    // The row always has id 1, so a caller that loops must delete the previous NF-e first.
    // Cancelado is set only for situation 13, which keeps the flag in step with the situation.
    void notaNaSituacao(long transacao, long situacao)
    {
        sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, ChaveNFe, SituacaoID, Cancelado, "
            "UnidadeOperacionalID) VALUES (1, ?, '000123', '35250312345678000195550010000001231000000015', ?, ?, 7)",
            {qlonglong(transacao), qlonglong(situacao), situacao == 13 ? 1 : 0});
    }
    // Every row a save of the form could touch, as one text.
    QString gravado()
    {
        // Concatenating a NULL makes the whole text NULL, hence the COALESCE around optional
        // columns and around lists that may have no rows. Counts stand beside the values, so an
        // added line shows as well as a changed one: a second service line moves the count from 1
        // to 2, a quantity of 4 moves the sum. Nothing is filtered by sale, so the tables must
        // hold just the sale under test.
        return texto(
            "SELECT (SELECT GROUP_CONCAT(Data || ':' || ValorTotalTransacao || ':' || ValorTotalProdutos || ':' || "
            "ValorTotalServicos || ':' || COALESCE(ValorFrete, 0) || ':' || COALESCE(InfFisco, '')) FROM Transacao) || "
            "' ' || (SELECT COUNT(*) || '/' || COALESCE(GROUP_CONCAT(Quantidade || ':' || ValorUnitario || ':' || "
            "COALESCE(ValorFrete, 0) || ':' || COALESCE(CodigoCEST, '')), '') FROM TransacaoProduto) || ' ' || "
            "(SELECT COUNT(*) || '/' || COALESCE(SUM(Quantidade), 0) FROM TransacaoServico) || ' ' || (SELECT "
            "COUNT(*) || '/' || COALESCE(GROUP_CONCAT(DataVencimento || ':' || ValorOriginal), '') FROM Lancamento)");
    }
};

// One way of saving the form: a label for the failure trace and a call that may alter the sale it
// receives.
struct Gravacao {
    const char* caso;
    std::function<comum::Resultado(Venda&)> gravar;
};

QList<Gravacao> gravacoes()
{
    return {
        {"outra linha de produto",
         [](Venda& w) {
             // Id 0 makes the line a new one; with the stored id kept, as in the next case, the
             // save is a change of the existing line.
             w.linha.transacaoProdutoId = 0;
             w.linha.quantidade = 3;
             return static_cast<comum::Resultado>(msInserirProduto(w));
         }},
        {"linha de produto alterada",
         [](Venda& w) {
             w.linha.quantidade = 5;
             return static_cast<comum::Resultado>(msAlterarProduto(w));
         }},
        {"outra linha de serviço",
         [](Venda& w) {
             w.servico.transacaoServicoId = 0;
             return static_cast<comum::Resultado>(msInserirServico(w));
         }},
        {"linha de serviço alterada",
         [](Venda& w) {
             w.servico.quantidade = 4;
             return static_cast<comum::Resultado>(msAlterarServico(w));
         }},
        {"detalhes fiscais da linha",
         [](Venda& w) {
             std::optional<DetalhesProduto> d = msMontarDadosComplementares(w.linha.transacaoProdutoId);
             // If the details cannot be read, this message differs from the refusal the test
             // expects, so the case fails there and an empty optional is never dereferenced.
             if (!d) return comum::Resultado::falha(QStringLiteral("linha sem detalhes"));
             d->cest = QStringLiteral("0100300");
             return msAlterarDetalhes(*d, regrasDetalhes(*d), 1);
         }},
        {"cabeçalho alterado",
         [](Venda& w) {
             w.cabecalho().data = QDate(2024, 3, 4);
             return static_cast<comum::Resultado>(msAlterar(w));
         }},
        {"documento recalculado", [](Venda& w) { return static_cast<comum::Resultado>(recalcularDocumento(w)); }},
        {"valores com desconto",
         [](Venda& w) {
             AlteracaoValores a;
             a.percentual = 10;
             return static_cast<comum::Resultado>(msAlterarValores(w.documento, a, 1));
         }},
        {"transporte e resumo",
         [](Venda& w) {
             std::optional<ResumoTransacao> r = mfObterResumoTransacao(w.cabecalho().transacaoId);
             if (!r) return comum::Resultado::falha(QStringLiteral("sem resumo"));
             r->frete = 12.5;
             r->infFisco = QStringLiteral("Frete por conta de São Paulo");
             return msAlterarResumo(*r, 1);
         }},
        {"parcela digitada",
         [](Venda& w) {
             // The fields are filled by position, so reordering ParcelaVenda would change what
             // this case stores.
             w.pagamento = ParcelaVenda{0, QDate(2024, 3, 1), QDate(2024, 5, 30), 5, QStringLiteral("NF 123")};
             return msInserirPagamento(w);
         }},
        {"parcela alterada",
         [](Venda& w) {
             // value(0) yields a default installment when the list is empty, so this case relies
             // on the two installments checked in vendaGravada.
             w.pagamento = w.documento.parcelas.value(0);
             w.pagamento.vencimento = w.pagamento.vencimento.addDays(10);
             return msAlterarPagamento(w);
         }},
        {"parcela excluída",
         [](Venda& w) {
             w.pagamento = w.documento.parcelas.value(0);
             return msExcluirPagamento(w);
         }},
        {"kit incluído", [](Venda& w) { return static_cast<comum::Resultado>(msMontarListaPacote(w, 1, {})); }},
    };
}

// Four situations against thirteen writers give 52 attempts, each of which must fail with the same
// sentence and differ only in the word for the situation.
TEST_F(NFeEmitidaVenda, CadaGravacaoDaVendaComANFeNaAutoridadeERecusada)
{
    const struct {
        long situacao;
        const char* palavra;
    } situacoes[] = {{18, "transmitida"}, {19, "autorizada"}, {21, "denegada"}, {13, "cancelada"}};
    for (const auto& s : situacoes) {
        SCOPED_TRACE(s.situacao);
        // Rows that refer to the sale go before the sale itself. Clearing them also frees NF-e id
        // 1 and keeps the previous round out of the unfiltered image.
        sql("DELETE FROM NotaFiscal");
        sql("DELETE FROM Lancamento");
        sql("DELETE FROM TransacaoServico");
        sql("DELETE FROM TransacaoProduto");
        sql("DELETE FROM Transacao");
        const Venda v = vendaGravada();
        notaNaSituacao(v.cabecalho().transacaoId, s.situacao);
        const QString antes = gravado();
        for (const Gravacao& g : gravacoes()) {
            SCOPED_TRACE(g.caso);
            // Each writer gets its own copy, because it takes the sale by reference and the edits
            // of one case must not reach the next.
            Venda w = v;
            const comum::Resultado r = g.gravar(w);
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.mensagem, QStringLiteral("A NF-e desta transação está %1, alteração não permitida.")
                                      .arg(QString::fromUtf8(s.palavra)));
            EXPECT_EQ(r.caixa, comum::Caixa::Erro);
            // The image is taken once per situation, so a row moved by one writer also fails the
            // cases after it; the first failing trace names the culprit.
            EXPECT_EQ(gravado(), antes);
        }
    }
}

// Validated (17) and rejected by the authority (20): the sale is still the clerk's to change.
TEST_F(NFeEmitidaVenda, NFeAindaForaDaAutoridadeDeixaAVendaAberta)
{
    for (long situacao : {17L, 20L}) {
        SCOPED_TRACE(situacao);
        // Only the NF-e is cleared here. The sale of the first round stays stored, which is why
        // the final query selects by line id.
        sql("DELETE FROM NotaFiscal");
        Venda v = vendaGravada();
        notaNaSituacao(v.cabecalho().transacaoId, situacao);
        v.linha.quantidade = 5;
        EXPECT_TRUE(msAlterarProduto(v).ok);
        v.servico.quantidade = 4;
        EXPECT_TRUE(msAlterarServico(v).ok);
        EXPECT_TRUE(msAlterar(v).ok);
        // Reads the quantity back from the table, since a successful result alone would not show
        // that the line went from 2 to 5.
        EXPECT_EQ(numero("SELECT Quantidade FROM TransacaoProduto WHERE TransacaoProdutoID = ?",
                         {qlonglong(v.linha.transacaoProdutoId)}),
                  5);
    }
}

} // namespace
} // namespace transacoes::teste
