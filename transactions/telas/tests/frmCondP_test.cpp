#include "transactions/telas/frmCondP.h"
#include "transactions/telas/tests/apoio_telas.h"

#include "calc/parcelas.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace transacoes;
using ui::teste::clicar;
using ui::teste::escolher;
using ui::teste::escolherTexto;
using ui::teste::substituirTexto;

namespace {

const QString kDinheiroRecusado =
    QStringLiteral("A Condição Dinheiro só pode ser cadastrada um única vez no banco de dados central.");

class JanelaCondicao : public teste::TesteJanelas {
protected:
    // A new condition of the type, with its installments, as a user types it.
    void preencher(frmCondP& f, const QString& tipo, const QString& descricao, const char* parcelas,
                   const char* periodo, const char* dias)
    {
        ASSERT_TRUE(escolherTexto(f.cmbTipoPagamento, tipo));
        f.cmbDescricao->setEditText(descricao);
        substituirTexto(f.txtQuantidade, QLatin1String(parcelas));
        substituirTexto(f.txtPeriodo, QLatin1String(periodo));
        substituirTexto(f.txtDiasPrimeira, QLatin1String(dias));
        escolher(f.cmbPagamento, 1);
    }
    void gravar(frmCondP& f)
    {
        confirmarGravacao();
        clicar(f.btnGravar);
    }
    long ultima() { return numero(QStringLiteral("SELECT MAX(CondicaoPagamentoID) FROM CondicaoPagamento")); }
    QVariant coluna(long id, const char* c)
    {
        return valor(QStringLiteral("SELECT %1 FROM CondicaoPagamento WHERE CondicaoPagamentoID = ?")
                         .arg(QLatin1String(c)),
                     {qlonglong(id)});
    }
    void carregar(frmCondP& f, const QString& tipo, const QString& descricao)
    {
        ASSERT_TRUE(escolherTexto(f.cmbTipoPagamento, tipo));
        ASSERT_TRUE(escolherTexto(f.cmbDescricao, descricao));
    }
};

TEST_F(JanelaCondicao, TresParcelasNoBancoDaJanelaGeramOsTitulosDaCondicao)
{
    teste::contaCorrente(conexao(), 3, QStringLiteral("1234"), QStringLiteral("56789-0"));
    auto& f = abrir<frmCondP>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Condições de Pagamento"));
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    EXPECT_FALSE(f.cboConvenio->isEnabled());
    EXPECT_FALSE(f.cmbConta->isEnabled());
    preencher(f, QStringLiteral("Boleto Bancário"), QStringLiteral("30/60/90 São Paulo"), "3", "30", "30");
    clicar(f.optTipoJuros->opcao(1));
    EXPECT_TRUE(f.txtTaxa->isEnabled());
    substituirTexto(f.txtTaxa, QStringLiteral("0,33"));
    substituirTexto(f.txtPercMulta, QStringLiteral("2"));
    clicar(f.chkBaixa);
    EXPECT_TRUE(f.optConta->marcado(0));
    clicar(f.optConta->opcao(1));
    ASSERT_TRUE(escolherTexto(f.cmbConta, QStringLiteral("Banco do Brasil S/A - 1234 - 56789-0")));
    gravar(f);
    const long id = ultima();
    ASSERT_GT(id, 1);
    EXPECT_EQ(coluna(id, "Descricao").toString(), QStringLiteral("30/60/90 São Paulo"));
    EXPECT_EQ(coluna(id, "TipoLancamentoID").toInt(), 3);
    EXPECT_EQ(coluna(id, "QuantidadeParcelas").toInt(), 3);
    EXPECT_EQ(coluna(id, "Entrada").toInt(), 0);
    EXPECT_FALSE(coluna(id, "PercentualEntrada").isValid());
    EXPECT_EQ(coluna(id, "TipoJuros").toString(), QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(coluna(id, "TaxaJuros").toDouble(), 0.33);
    EXPECT_DOUBLE_EQ(coluna(id, "PercentualMulta").toDouble(), 2);
    EXPECT_EQ(coluna(id, "ContaMovimentoID").toInt(), 3);
    EXPECT_FALSE(coluna(id, "ContaCaixaID").isValid());
    EXPECT_EQ(coluna(id, "FormaPagtoNFe").toInt(), 1);
    EXPECT_TRUE(f.cmbDescricao->texto().isEmpty()); // cleared for the next one

    // Loaded again, it shows what was saved.
    carregar(f, QStringLiteral("Boleto Bancário"), QStringLiteral("30/60/90 São Paulo"));
    EXPECT_EQ(f.condicaoCarregada(), id);
    EXPECT_TRUE(f.btnExcluir->isEnabled());
    EXPECT_EQ(f.txtQuantidade->text(), QStringLiteral("3"));
    EXPECT_EQ(f.lblDias->text(), QStringLiteral("em 30 dias"));
    EXPECT_TRUE(f.optTipoJuros->marcado(1));
    EXPECT_EQ(f.txtTaxa->texto(), QStringLiteral("0,33"));
    EXPECT_EQ(f.txtPercMulta->texto(), QStringLiteral("2,00"));
    EXPECT_TRUE(f.chkBaixa->isChecked());
    EXPECT_TRUE(f.optConta->marcado(1));
    EXPECT_EQ(f.cmbConta->texto(), QStringLiteral("Banco do Brasil S/A - 1234 - 56789-0"));
    EXPECT_EQ(f.cmbPagamento->texto(), QStringLiteral("1 - Pagamento à prazo"));

    // A sale of 1.000,00 under it: three titles, 30 days apart, the first after 30.
    Natureza venda = teste::naturezaVenda(QStringLiteral("5.102"), QStringLiteral("Venda"));
    ASSERT_TRUE(gravarNatureza(venda, 1).ok);
    teste::transacao(conexao(), 50, venda.naturezaID, id, 1000);
    ASSERT_EQ(gfGerarParcelasTransacao(teste::kCentroCustoGeral, QDate(2024, 3, 1), 50, 1000, 2, 1, true, true),
              kParcelasOk);
    db::Recordset rs = conexao().consultar(
        QStringLiteral("SELECT NumeroParcela, DataVencimento, ValorOriginal, CondicaoPagamentoID, TipoLancamentoID, "
                       "SituacaoID FROM Lancamento WHERE TransacaoID = 50 ORDER BY NumeroParcela"));
    const struct {
        QDate vencimento;
        double valor;
    } titulos[] = {{QDate(2024, 3, 31), 333.33}, {QDate(2024, 4, 30), 333.33}, {QDate(2024, 5, 30), 333.34}};
    for (const auto& t : titulos) {
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs["DataVencimento"].toDate(), t.vencimento);
        EXPECT_DOUBLE_EQ(rs["ValorOriginal"].toDouble(), t.valor);
        EXPECT_EQ(rs["CondicaoPagamentoID"].toLongLong(), id);
        EXPECT_EQ(rs["TipoLancamentoID"].toInt(), 3);
        EXPECT_EQ(rs["SituacaoID"].toInt(), 5);
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());
}

TEST_F(JanelaCondicao, EntradaPercentualGeraAEntradaNaPrimeiraParcela)
{
    auto& f = abrir<frmCondP>();
    preencher(f, QStringLiteral("Duplicata"), QStringLiteral("Entrada e 2x"), "3", "30", "0");
    clicar(f.optEntrada->opcao(1));
    EXPECT_TRUE(f.txtPercentualEntrada->isEnabled());
    substituirTexto(f.txtPercentualEntrada, QStringLiteral("0"));
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Com Entrada (%) deve ser maior do que Zero."));
    EXPECT_EQ(ultima(), 1); // nothing saved
    substituirTexto(f.txtPercentualEntrada, QStringLiteral("30"));
    gravar(f);
    const long id = ultima();
    EXPECT_EQ(coluna(id, "Entrada").toInt(), 1);
    EXPECT_DOUBLE_EQ(coluna(id, "PercentualEntrada").toDouble(), 30);

    Natureza venda = teste::naturezaVenda(QStringLiteral("5.102"), QStringLiteral("Venda"));
    ASSERT_TRUE(gravarNatureza(venda, 1).ok);
    teste::transacao(conexao(), 51, venda.naturezaID, id, 1000);
    ASSERT_EQ(gfGerarParcelasTransacao(1, QDate(2024, 3, 1), 51, 1000, 2, 1, true, true), kParcelasOk);
    db::Recordset rs = conexao().consultar(QStringLiteral(
        "SELECT DataVencimento, ValorOriginal FROM Lancamento WHERE TransacaoID = 51 ORDER BY NumeroParcela"));
    const struct {
        QDate vencimento;
        double valor;
    } titulos[] = {{QDate(2024, 3, 1), 300}, {QDate(2024, 3, 31), 350}, {QDate(2024, 4, 30), 350}};
    for (const auto& t : titulos) {
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs["DataVencimento"].toDate(), t.vencimento);
        EXPECT_DOUBLE_EQ(rs["ValorOriginal"].toDouble(), t.valor);
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());
}

TEST_F(JanelaCondicao, SegundaCondicaoEmDinheiroERecusada)
{
    auto& f = abrir<frmCondP>();
    preencher(f, QStringLiteral("Dinheiro"), QStringLiteral("À vista"), "1", "0", "0");
    gravar(f);
    const long id = ultima();
    ASSERT_GT(id, 1);

    preencher(f, QStringLiteral("Dinheiro"), QStringLiteral("Dinheiro no balcão"), "1", "0", "0");
    giNivelExperiencia = 1;
    roteiro().esperarMensagem(kDinheiroRecusado).comIcone(ui::Icone::Informacao);
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), kDinheiroRecusado);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM CondicaoPagamento WHERE TipoLancamentoID = 5 AND "
                                    "CondicaoPagamentoID > 0")),
              1);

    // The cash condition itself may be saved again.
    giNivelExperiencia = 2;
    clicar(f.btnLimpar);
    carregar(f, QStringLiteral("Dinheiro"), QStringLiteral("À vista"));
    f.cmbDescricao->setEditText(QStringLiteral("À vista no caixa"));
    gravar(f);
    EXPECT_EQ(coluna(id, "Descricao").toString(), QStringLiteral("À vista no caixa"));
}

TEST_F(JanelaCondicao, AdministradoraCarregadaVoltaNaGravacaoDeOutroTipo)
{
    auto& f = abrir<frmCondP>();
    preencher(f, QStringLiteral("Duplicata"), QStringLiteral("Convênio Goiânia"), "1", "30", "30");
    gravar(f);
    const long id = ultima();
    teste::administradora(conexao(), 40, QStringLiteral("Cartões São Paulo"));
    sql(QStringLiteral("UPDATE CondicaoPagamento SET AdministradoraID = 40 WHERE CondicaoPagamentoID = ?"),
        {qlonglong(id)});

    // Not a card type: the administrator is not asked for, and the load's one is kept.
    carregar(f, QStringLiteral("Duplicata"), QStringLiteral("Convênio Goiânia"));
    EXPECT_FALSE(f.cboConvenio->isEnabled());
    EXPECT_EQ(f.cboConvenio->texto(), QStringLiteral("Cartões São Paulo"));
    substituirTexto(f.txtQuantidade, QStringLiteral("2"));
    gravar(f);
    EXPECT_EQ(coluna(id, "QuantidadeParcelas").toInt(), 2);
    EXPECT_EQ(coluna(id, "AdministradoraID").toInt(), 40);
}

TEST_F(JanelaCondicao, DescricaoRepetidaSoRecusadaNoMesmoTipo)
{
    auto& f = abrir<frmCondP>();
    preencher(f, QStringLiteral("Cheque"), QStringLiteral("30 dias"), "1", "30", "30");
    gravar(f);
    preencher(f, QStringLiteral("Cheque"), QStringLiteral("30 DIAS"), "1", "30", "30");
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
    preencher(f, QStringLiteral("Duplicata"), QStringLiteral("30 dias"), "1", "30", "30");
    gravar(f);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM CondicaoPagamento WHERE Descricao = '30 dias'")), 2);
}

TEST_F(JanelaCondicao, ChecagensDosCampos)
{
    auto& f = abrir<frmCondP>();
    const struct {
        const char* caso;
        std::function<void(frmCondP&)> estragar;
        const char* mensagem;
    } casos[] = {
        {"descrição", [](frmCondP& c) { c.cmbDescricao->setEditText(QString()); },
         "O campo \"Descrição\" precisa ser informado."},
        {"parcelas", [](frmCondP& c) { c.txtQuantidade->setText(QStringLiteral("três")); },
         "O campo \"Quantidade de Parcelas\" precisa ser numérico."},
        {"período", [](frmCondP& c) { c.txtPeriodo->clear(); },
         "O campo \"Periodicidade: de\" precisa ser informado."},
        {"taxa", [](frmCondP& c) { ui::teste::clicar(c.optTipoJuros->opcao(2)); },
         "O campo \"Taxa a.d.\" precisa ser informado."},
        {"forma de pagamento", [](frmCondP& c) { c.cmbPagamento->definirIndice(-1); },
         "O campo \"NFe - Forma Pagamento\" precisa ser escolhido na lista."},
        {"conta", [](frmCondP& c) { ui::teste::clicar(c.chkBaixa); },
         "O campo \"Caixa\" precisa ser escolhido na lista."},
    };
    for (const auto& c : casos) {
        preencher(f, QStringLiteral("Duplicata"), QStringLiteral("Quinzenal"), "2", "15", "15");
        c.estragar(f);
        clicar(f.btnGravar);
        EXPECT_EQ(janela.rodape.trimmed(), QString::fromUtf8(c.mensagem)) << c.caso;
        EXPECT_EQ(ultima(), 1) << c.caso;
    }
    // A card condition needs its administrator.
    preencher(f, QStringLiteral("Cartão de Crédito"), QStringLiteral("Cartão"), "1", "30", "30");
    EXPECT_TRUE(f.cboConvenio->isEnabled());
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Convênio\" precisa ser escolhido na lista."));
    teste::administradora(conexao(), 40, QStringLiteral("Cartões Goiânia"));
    ASSERT_TRUE(escolherTexto(f.cboConvenio, QStringLiteral("Cartões Goiânia")));
    gravar(f);
    EXPECT_EQ(coluna(ultima(), "AdministradoraID").toInt(), 40);
}

TEST_F(JanelaCondicao, EntradaNoValorDasParcelasNaoAdmiteJuros)
{
    auto& f = abrir<frmCondP>();
    preencher(f, QStringLiteral("Duplicata"), QStringLiteral("1+2"), "3", "30", "0");
    clicar(f.optTipoJuros->opcao(2));
    clicar(f.optEntrada->opcao(2));
    EXPECT_TRUE(f.optTipoJuros->marcado(0));
    EXPECT_FALSE(f.optTipoJuros->opcao(1)->isEnabled());
    EXPECT_FALSE(f.txtTaxa->isEnabled());
    EXPECT_FALSE(f.txtPercentualEntrada->isEnabled());
    gravar(f);
    const long id = ultima();
    EXPECT_EQ(coluna(id, "Entrada").toInt(), 1);
    EXPECT_FALSE(coluna(id, "PercentualEntrada").isValid());
    EXPECT_EQ(coluna(id, "Juros").toInt(), 0);
    EXPECT_DOUBLE_EQ(coluna(id, "PercentualMulta").toDouble(), 0); // an empty fine
}

TEST_F(JanelaCondicao, BaixaDesmarcadaDeixaAsDuasContasVazias)
{
    auto& f = abrir<frmCondP>();
    preencher(f, QStringLiteral("Duplicata"), QStringLiteral("À vista no caixa"), "1", "0", "0");
    clicar(f.chkBaixa);
    ASSERT_TRUE(escolherTexto(f.cmbConta, QStringLiteral("Caixa")));
    gravar(f);
    const long id = ultima();
    EXPECT_EQ(coluna(id, "ContaCaixaID").toInt(), teste::kCaixa);

    carregar(f, QStringLiteral("Duplicata"), QStringLiteral("À vista no caixa"));
    EXPECT_TRUE(f.chkBaixa->isChecked());
    EXPECT_EQ(f.cmbConta->texto(), QStringLiteral("Caixa"));
    clicar(f.chkBaixa);
    EXPECT_EQ(f.optConta->indiceMarcado(), -1);
    EXPECT_FALSE(f.cmbConta->isEnabled());
    gravar(f);
    EXPECT_FALSE(coluna(id, "ContaCaixaID").isValid());
    EXPECT_FALSE(coluna(id, "ContaMovimentoID").isValid());
}

TEST_F(JanelaCondicao, CondicaoUmSoParaLeitura)
{
    auto& f = abrir<frmCondP>();
    f.cmbDescricao->definirTag(kCondicaoSomenteLeitura);
    f.msMontar();
    EXPECT_EQ(f.cmbDescricao->texto(), QStringLiteral("- Diversos"));
    EXPECT_FALSE(f.btnGravar->isEnabled());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    // Opening the type list starts a new condition.
    f.cmbTipoPagamento->showPopup();
    f.cmbTipoPagamento->hidePopup();
    EXPECT_TRUE(f.btnGravar->isEnabled());
    EXPECT_EQ(f.condicaoCarregada(), 0);
}

} // namespace
