// The transport and summary window as a user drives it: opened from a stored sale, the volumes
// filled from the items, the total recomputed, the save, one delivery list, the checks, and the
// figures prepared while it was not shown.
#include "common/telas/checagens.h"
#include "transactions/telas/frmTrVen.h"
#include "transactions/telas/tests/janela_venda.h"

#include "platform/ui/grade.h"
#include "platform/ui/tag.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

using ui::teste::clicar;
using ui::teste::substituirTexto;

namespace transacoes::teste {
namespace {

const bool telasConhecidasTrVen = (ui::registrarSomenteTelas(gfRegistrarJanelasTransacoes), true);

class JanelaTransporte : public JanelaVenda {
protected:
    void SetUp() override
    {
        JanelaVenda::SetUp();
        sql("INSERT INTO Especie (EspecieID, Descricao) VALUES (1, 'Caixa')");
        sql("UPDATE Produto SET QuantidadeEmbalagem = 5, PesoBruto = 2.5, PesoLiquido = 2, EspecieID = 1");
    }
    long vendaGravada()
    {
        frmVenda& f = abrirMenu("mnuMovSaida");
        preencherCabecalho(f);
        gravarCabecalho(f);
        f.SSTab1->definirAbaAtual(1);
        gravarLinha(f, QStringLiteral("P2"), QStringLiteral("10")); // 40,00
        return f.txtNumero->text().toLong();
    }
    frmTrVen& abrir(long transacao, long pessoa, long senso, qint16 permissao = 1)
    {
        glParametro1 = transacao;
        glParametro2 = pessoa;
        glParametro3 = senso;
        frmTrVen::definirPermissaoChamador(permissao);
        auto& t = ui::formulario<frmTrVen>();
        ui::teste::mostrar(&t);
        return t;
    }
};

TEST_F(JanelaTransporte, AbertaDaVendaPreencheGravaEGeraUmRomaneio)
{
    const long id = vendaGravada();
    auto* f = ui::formularioCarregado<frmVenda>();
    ASSERT_NE(f, nullptr);
    roteiro().esperarModal(
        [this, id](QDialog& janela) {
            auto& t = static_cast<frmTrVen&>(janela);
            ui::teste::mostrar(&t);
            EXPECT_EQ(t.windowTitle(), QStringLiteral("Transporte e Resumo da Transação"));
            EXPECT_EQ(ui::tag(t.fraPrinc), QString::number(id));
            EXPECT_EQ(t.cboFrete->texto(), QStringLiteral("1 - Por conta do destinatário/remetente"));
            EXPECT_EQ(t.panTotalProdutos->text(), QStringLiteral("40,00"));
            EXPECT_EQ(t.panTotalTransacao->text(), QStringLiteral("40,00"));
            EXPECT_TRUE(t.fraExportacao->isEnabled());
            EXPECT_TRUE(t.btnGerarRomaneio->isEnabled());
            clicar(t.btnPreencher);
            EXPECT_EQ(t.txtQtde->text(), QStringLiteral("2"));
            EXPECT_EQ(t.txtEspecie->text(), QStringLiteral("Caixa"));
            EXPECT_EQ(t.txtPesoBruto->text(), QStringLiteral("5,000"));
            substituirTexto(t.txtValorFrete, QStringLiteral("10,00"));
            ui::teste::focar(t.txtSeguro);
            EXPECT_EQ(t.panTotalTransacao->text(), QStringLiteral("50,00"));
            t.txtOutros->setPlainText(QStringLiteral("Entregar em Goiânia"));
            confirmarGravacao();
            clicar(t.btnGravar);
            EXPECT_TRUE(t.carregado()); // it stays open after a save
            roteiro().esperarMensagem(QStringLiteral("Confirma a geração do Romaneio de Entrega desta transação ?"),
                                      ui::Resposta::Sim);
            roteiro().esperarMensagemContendo(QStringLiteral(" gerado com sucesso."));
            clicar(t.btnGerarRomaneio);
            EXPECT_FALSE(t.btnGerarRomaneio->isEnabled());
            clicar(t.btnSair);
            return 0;
        },
        QStringLiteral("frmTrVen"));
    f->SSTab1->definirAbaAtual(0);
    clicar(f->btnTransportador);
    EXPECT_EQ(texto("SELECT Quantidade || '|' || Especie || '|' || PesoBruto || '|' || ValorFrete || '|' || "
                    "ValorTotalTransacao || '|' || InfFisco FROM Transacao WHERE TransacaoID = ?",
                    {qlonglong(id)}),
              "2|Caixa|5,000|10.0|50.0|Entregar em Goiânia");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoRomaneio WHERE TransacaoID = ?", {qlonglong(id)}), 1);
    EXPECT_EQ(f->panTotalNota[0]->text(), QStringLiteral("50,00")); // the sale was read again
    // Opened again, the delivery list is there already.
    frmTrVen& t = abrir(id, kCliente, 2);
    EXPECT_FALSE(t.btnGerarRomaneio->isEnabled());
}

// The header's ICMS, ICMS-ST, IPI and ICMS ZFM are the sums of its lines, rewritten on every
// change of them: the summary shows them and takes no typing that would be lost.
TEST_F(JanelaTransporte, ImpostosDasLinhasSoSeMostram)
{
    const long id = vendaGravada();
    frmTrVen& t = abrir(id, kCliente, 2);
    for (QLineEdit* c : {t.txtBaseICMS, t.txtValorICMS, t.txtBaseICMSSubst, t.txtValorICMSSubst, t.txtValorTotalIPI,
                         t.txtValorICMSZFM}) {
        const QString antes = c->text();
        QTest::keyClicks(c, QStringLiteral("99"));
        EXPECT_EQ(c->text(), antes) << c->objectName().toStdString();
    }
    confirmarGravacao();
    clicar(t.btnGravar);
    EXPECT_EQ(texto("SELECT ValorTotalICMS || '|' || ValorTotalIPI FROM Transacao WHERE TransacaoID = ?",
                    {qlonglong(id)}),
              texto("SELECT SUM(ValorICMS) || '|' || SUM(ValorIPI) FROM TransacaoProduto WHERE TransacaoID = ?",
                    {qlonglong(id)}));
}

// A delivery list made elsewhere while the screen was open: the click says so and makes none.
TEST_F(JanelaTransporte, SegundoRomaneioDizQueATransacaoJaTem)
{
    const long id = vendaGravada();
    frmTrVen& t = abrir(id, kCliente, 2);
    ASSERT_TRUE(t.btnGerarRomaneio->isEnabled());
    sql("INSERT INTO TransacaoRomaneio (TransacaoRomaneioID, TransacaoID, SituacaoID, Data) VALUES (12, ?, 29, "
        "'2024-03-01')",
        {qlonglong(id)});
    roteiro()
        .esperarMensagem(QStringLiteral("Esta transação já possui o Romaneio nº. 000012."))
        .comIcone(ui::Icone::Informacao);
    clicar(t.btnGerarRomaneio);
    EXPECT_FALSE(t.btnGerarRomaneio->isEnabled());
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoRomaneio WHERE TransacaoID = ?", {qlonglong(id)}), 1);
}

TEST_F(JanelaTransporte, SemTransacaoMostraOsPadroesENaoGravaLinha)
{
    sql("UPDATE PessoaCliente SET TransportadorID = ? WHERE PessoaID = ?",
        {qlonglong(kFornecedor), qlonglong(kCliente)});
    frmTrVen& t = abrir(0, kCliente, 2);
    EXPECT_EQ(t.txtValorFrete->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t.txtPesoBruto->text(), QStringLiteral("0,000"));
    EXPECT_EQ(t.cmbTransportador->texto(), QStringLiteral("Fornecedor de Goiânia"));
    EXPECT_FALSE(t.btnGerarRomaneio->isEnabled());
    // A loading place without a shipping state fails on the state.
    ASSERT_TRUE(ui::teste::escolherTexto(t.cboFrete, QStringLiteral("9 - Sem frete")));
    t.txtLocalEmbarque->setText(QStringLiteral("Porto Seco de Goiânia")); // typed keys take no accents offscreen
    clicar(t.btnGravar);
    EXPECT_EQ(janela.rodape, QStringLiteral(" O campo \"UF de Embarque\" precisa ser escolhido na lista."));
    t.txtLocalEmbarque->clear();
    confirmarGravacao();
    clicar(t.btnGravar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao"), 0);
}

// With transport data mandatory a carrier is asked for, except when the goods go
// without freight.
TEST_F(JanelaTransporte, SemFreteNaoPedeTransportadorMesmoComTransporteObrigatorio)
{
    const long id = vendaGravada();
    sql("UPDATE Configuracao SET ObrigatoriedadeTransporte = 1");
    frmTrVen& t = abrir(id, kCliente, 2);
    t.cmbTransportador->definirTag(0L);
    t.cmbTransportador->setEditText(QString());
    clicar(t.btnGravar);
    EXPECT_TRUE(janela.rodape.contains(QStringLiteral("precisa ser escolhido na lista.")))
        << janela.rodape.toStdString();
    EXPECT_TRUE(janela.rodape.contains(t.lblTransportador->text().remove(QLatin1Char('&'))))
        << janela.rodape.toStdString();
    EXPECT_EQ(gfCorRotulo(t.lblTransportador), kCorFalhaCampo);
    ASSERT_TRUE(ui::teste::escolherTexto(t.cboFrete, QStringLiteral("9 - Sem frete")));
    // Without freight the refusal no longer stands: the label is no longer red.
    EXPECT_NE(gfCorRotulo(t.lblTransportador), kCorFalhaCampo);
    confirmarGravacao();
    clicar(t.btnGravar);
    EXPECT_NE(gfCorRotulo(t.lblTransportador), kCorFalhaCampo);
    EXPECT_EQ(numero("SELECT ModalidadeFreteID FROM Transacao WHERE TransacaoID = ?", {qlonglong(id)}), 9);
    EXPECT_TRUE(celula("SELECT TransportadorID FROM Transacao WHERE TransacaoID = ?", {qlonglong(id)}).isNull());
}

TEST_F(JanelaTransporte, EntradaSemExportacaoESemPermissaoNadaGrava)
{
    const long id = vendaGravada();
    frmTrVen& t = abrir(id, kCliente, 1, 0);
    EXPECT_FALSE(t.fraExportacao->isEnabled());
    EXPECT_FALSE(t.btnGerarRomaneio->isEnabled());
    substituirTexto(t.txtPlaca, QStringLiteral("abc1d23"));
    confirmarGravacao();
    roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    clicar(t.btnGravar);
    EXPECT_TRUE(celula("SELECT PlacaVeiculo FROM Transacao WHERE TransacaoID = ?", {qlonglong(id)}).isNull());
}

TEST_F(JanelaTransporte, VolumesPreparadosAntesDeMostrarAparecemNaProximaVez)
{
    // With transport data mandatory the line save computes the volumes; the sale hands them to
    // the transport screen it opens next.
    frmVenda& v = abrirMenu("mnuMovSaida");
    preencherCabecalho(v);
    gravarCabecalho(v);
    const long id = v.txtNumero->text().toLong();
    sql("UPDATE Configuracao SET ObrigatoriedadeTransporte = 1");
    v.SSTab1->definirAbaAtual(1);
    gravarLinha(v, QStringLiteral("P2"), QStringLiteral("10"));
    frmVenda* f = &v;
    ASSERT_TRUE(f->venda().documento.volumesTransporte.has_value());
    roteiro().esperarModal(
        [](QDialog& janela) {
            auto& t = static_cast<frmTrVen&>(janela);
            ui::teste::mostrar(&t);
            EXPECT_EQ(t.txtQtde->text(), QStringLiteral("2"));
            EXPECT_EQ(t.txtPesoLiquido->text(), QStringLiteral("4,000"));
            clicar(t.btnSair);
            return 0;
        },
        QStringLiteral("frmTrVen"));
    f->SSTab1->definirAbaAtual(0);
    clicar(f->btnTransportador);
    // Only for that transaction, and only once.
    EXPECT_FALSE(f->venda().documento.volumesTransporte.has_value());
    frmTrVen& outra = abrir(id, kCliente, 2);
    EXPECT_TRUE(outra.txtQtde->text().isEmpty());
    // A screen loaded for another transaction shows none.
    EXPECT_FALSE(outra.receberVolumes(id + 1, transacoes::msPreenderDadosTransporte(id)));
    EXPECT_TRUE(outra.txtQtde->text().isEmpty());
}

} // namespace
} // namespace transacoes::teste
