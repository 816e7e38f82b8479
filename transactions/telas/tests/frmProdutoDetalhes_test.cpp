// The item tax details window as a user drives it: opened from a stored line, its enabling
// rules, the checks that refuse bad values, the recalculations, a save that brings the
// transaction up to date, and a failed save that keeps the window open.
#include "transactions/telas/frmProdutoDetalhes.h"
#include "transactions/telas/tests/janela_venda.h"

#include "platform/ui/caixamascara.h"
#include "platform/ui/grade.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>

using ui::teste::clicar;
using ui::teste::substituirTexto;

namespace transacoes::teste {
namespace {

const bool telasConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasTransacoes), true);

class JanelaDetalhes : public JanelaVenda {
protected:
    // A sale of 3 screws (30,00, 1,50 of IPI) under the nature given, its line loaded.
    frmVenda& vendaComLinha(const char* natureza = "5102 - Venda de mercadoria")
    {
        frmVenda& f = abrirMenu("mnuMovSaida");
        preencherCabecalho(f);
        f.cmbNatureza->setEditText(QString());
        EXPECT_TRUE(ui::teste::escolherTexto(f.cmbNatureza, QString::fromUtf8(natureza)));
        gravarCabecalho(f);
        f.SSTab1->definirAbaAtual(1);
        // An interstate nature for the client of São Paulo is confirmed.
        if (QByteArray(natureza).startsWith("6"))
            roteiro().esperarMensagemContendo(QStringLiteral("Natureza de Operação/CFOP não confere"),
                                              ui::Resposta::Sim);
        gravarLinha(f, QStringLiteral("P1"), QStringLiteral("3"));
        ui::teste::clicarCelula(f.grdProduto, 1, 1);
        return f;
    }
    // The window for the loaded line, shown as the transaction form opens it.
    frmProdutoDetalhes& detalhes(const AberturaDetalhes& a, qint16 permissao = 1)
    {
        auto& d = ui::formulario<frmProdutoDetalhes>();
        d.abrirLinha(a, permissao);
        ui::teste::mostrar(&d);
        return d;
    }
    AberturaDetalhes abertura()
    {
        AberturaDetalhes a;
        a.transacaoProdutoId = numero("SELECT MAX(TransacaoProdutoID) FROM TransacaoProduto");
        a.produtoId = kParafuso;
        a.produto = QStringLiteral("P1 - PARAFUSO SEXTAVADO");
        a.uf = QStringLiteral("MG");
        a.estadoId = kMG;
        a.cliente = QStringLiteral("Cliente de Minas");
        a.pessoaId = kClienteMG;
        a.totalProduto = 30;
        a.totalIPI = 1.5;
        a.data = QDate(2024, 3, 1);
        return a;
    }
};

TEST_F(JanelaDetalhes, AbertaDaLinhaGravaEAtualizaATransacao)
{
    frmVenda& f = vendaComLinha();
    const long id = f.txtNumero->text().toLong();
    roteiro().esperarModal(
        [this](QDialog& janela) {
            auto& d = static_cast<frmProdutoDetalhes&>(janela);
            ui::teste::mostrar(&d);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Dados Complementares"));
            EXPECT_EQ(d.lblProduto->text(), QStringLiteral("P1 - PARAFUSO SEXTAVADO"));
            EXPECT_EQ(d.panBaseICMS->text(), QStringLiteral("30,00"));
            // The line's IPI, though the items tab shows it empty after the load.
            EXPECT_EQ(d.panTotalIPI->text(), QStringLiteral("1,50"));
            EXPECT_EQ(d.txtSituacaoTributaria->text(), QStringLiteral("000"));
            EXPECT_TRUE(d.cboOrigem->texto().startsWith(QStringLiteral("Nacional")));
            // An exit: the export frames, not the import one; the normal regime: PIS, not SN.
            EXPECT_FALSE(d.fraImp->isEnabled());
            EXPECT_TRUE(d.fraExportacaoDireta->isEnabled());
            EXPECT_TRUE(d.txtPISBase->isEnabled());
            EXPECT_FALSE(d.txtSNBase->isEnabled());
            EXPECT_EQ(d.txtSNBase->text(), QStringLiteral("0,00"));
            EXPECT_FALSE(d.txtpICMSInter->isEnabled()); // not a 6107/6108 nature
            EXPECT_FALSE(d.txtFCINumeroControle->isEnabled());
            EXPECT_FALSE(d.SSTab1->abaHabilitada(4));
            substituirTexto(d.txtValorFrete, QStringLiteral("5,00"));
            substituirTexto(d.txtPISBaseST, QStringLiteral("30,00"));
            substituirTexto(d.txtPISAliquotaST, QStringLiteral("1,00"));
            confirmarGravacao();
            // Saved, the window unloads itself (and may be gone at once).
            QPointer<frmProdutoDetalhes> aberta(&d);
            clicar(d.btnGravar);
            EXPECT_TRUE(!aberta || !aberta->carregado());
            return 0;
        },
        QStringLiteral("frmProdutoDetalhes"));
    clicar(f.btnComplemento);
    EXPECT_EQ(texto("SELECT ValorFrete || '|' || PISBaseST || '|' || PISValorST FROM TransacaoProduto"),
              "5.0|30.0|0.3");
    // The form brought the transaction up to date with the line's freight.
    EXPECT_DOUBLE_EQ(
        celula("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?", {qlonglong(id)}).toDouble(), 36.5);
    EXPECT_EQ(f.panTotalNota[0]->text(), QStringLiteral("36,50"));
    EXPECT_TRUE(f.txtProduto->text().isEmpty());

    // Without a line loaded nothing opens.
    roteiro().esperarMensagem(QStringLiteral("Selecione o produto na lista.")).comIcone(ui::Icone::Critico);
    f.btnComplemento->setEnabled(true);
    clicar(f.btnComplemento);
}

TEST_F(JanelaDetalhes, ChecagensDoDifalRecusamValoresForaDaLista)
{
    vendaComLinha("6108 - Venda a não contribuinte de outro estado");
    sql("UPDATE Estado SET PercentualICMSInterno = 18, PercentualFCP = 2 WHERE EstadoID = ?", {qlonglong(kMG)});
    frmProdutoDetalhes& d = detalhes(abertura());
    ASSERT_TRUE(d.txtpICMSInter->isEnabled());
    // F7 computes the eight values from the product, IPI and the other values.
    substituirTexto(d.txtValorFrete, QStringLiteral("8,50"));
    int f7 = ui::tecla::F7;
    d.tratarTeclaPrevia(f7, Qt::NoModifier);
    EXPECT_EQ(d.txtvBCUFDest->text(), QStringLiteral("40"));
    EXPECT_EQ(d.txtpICMSInterPart->text(), QStringLiteral("100"));
    EXPECT_EQ(d.txtvICMSUFDest->text(), QStringLiteral("2,4"));

    const struct {
        QLineEdit* campo;
        const char* texto;
        const char* mensagem;
    } casos[] = {{d.txtpICMSInter, "18", "O percentual da aliquota ICMS Interestadual deve ser 4, 7 ou 12%."},
                 {d.txtpICMSInter, "12,00", "O percentual da aliquota ICMS Interestadual deve ser 4, 7 ou 12%."},
                 {d.txtpICMSInterPart, "50",
                  "O percentual provisório de participação deve ser entre 40, 60, 80 ou 100%."}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const QString antes = c.campo->text();
        substituirTexto(c.campo, QLatin1String(c.texto));
        clicar(d.btnGravar);
        EXPECT_EQ(janela.rodape, QStringLiteral(" ") + QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(d.carregado());
        c.campo->setText(antes);
    }
}

// The window is a view of the line: it shows the DIFAL and the CEST the line holds, and its
// save writes what its boxes show.
TEST_F(JanelaDetalhes, GravaOQueMostra)
{
    vendaComLinha("6108 - Venda a não contribuinte de outro estado");
    sql("UPDATE Estado SET PercentualICMSInterno = 18, PercentualFCP = 2 WHERE EstadoID = ?", {qlonglong(kMG)});
    frmProdutoDetalhes& d = detalhes(abertura());
    // The DIFAL the line's save computed: the goods with their IPI.
    EXPECT_DOUBLE_EQ(celula("SELECT vBCUFDest FROM TransacaoProduto").toDouble(), 31.5);
    EXPECT_EQ(d.txtvBCUFDest->text(), QStringLiteral("31,5"));
    substituirTexto(d.txtValorFrete, QStringLiteral("8,50"));
    int f7 = ui::tecla::F7;
    d.tratarTeclaPrevia(f7, Qt::NoModifier);
    d.txtCodigoCEST->definirTexto(QStringLiteral("0100300"));
    EXPECT_EQ(d.txtCodigoCEST->texto(), QStringLiteral("01.003.00"));
    confirmarGravacao();
    clicar(d.btnGravar);
    EXPECT_EQ(janela.rodape, QStringLiteral(" Gravação efetuada com êxito."));
    EXPECT_EQ(texto("SELECT vBCUFDest || '|' || pICMSInterPart || '|' || vICMSUFDest || '|' || vFCPUFDest || '|' || "
                    "CodigoCEST || '|' || ValorFrete FROM TransacaoProduto"),
              "40.0|100.0|2.4|0.8|0100300|8.5");
}

TEST_F(JanelaDetalhes, DiferimentoEFciTemAsSuasChecagens)
{
    vendaComLinha();
    frmProdutoDetalhes& d = detalhes(abertura());
    // Situation 51 under the normal regime.
    d.cboSituacao->definirTag(51L);
    d.cboSituacao->adicionarItem(QStringLiteral("51 - Diferimento"), 51);
    d.cboSituacao->definirIndice(d.cboSituacao->quantidade() - 1);
    EXPECT_EQ(d.txtSituacaoTributaria->text(), QStringLiteral("051"));
    ASSERT_TRUE(d.txtICMS_Diferido_PercDif->isEnabled());
    for (const char* percentual : {"0", "100,01"}) {
        substituirTexto(d.txtICMS_Diferido_PercDif, QLatin1String(percentual));
        clicar(d.btnGravar);
        EXPECT_EQ(janela.rodape, QStringLiteral(" O percentual de diferimento deve ser entre 0,01 a 100%."))
            << percentual;
    }
    // An empty deferred value is computed before it is checked: 12% of Minas on 30,00.
    substituirTexto(d.txtICMS_Diferido_PercDif, QStringLiteral("50"));
    d.txtICMS_Diferido_ICMSDif->clear();
    // Origin 8 asks for an FCI number of 36 characters.
    d.cboOrigem->adicionarItem(QStringLiteral("8 - Nacional"), 8);
    d.cboOrigem->definirIndice(d.cboOrigem->quantidade() - 1);
    EXPECT_TRUE(d.txtFCINumeroControle->isEnabled());
    d.txtFCINumeroControle->definirTexto(QStringLiteral("B01F70AF-10BF"));
    clicar(d.btnGravar);
    EXPECT_EQ(d.txtICMS_Diferido_ICMSOp->text(), QStringLiteral("3,60"));
    EXPECT_EQ(d.txtICMS_Diferido_ICMSDif->text(), QStringLiteral("1,80"));
    EXPECT_EQ(janela.rodape, QStringLiteral(" O campo Número de Controle da FCI não é válido."));
}

// The ICMS situations offered follow the issuer's CRT: a company over the Simples sublimit (CRT 2)
// picks a CST, whose deferral it may fill, and keeps its Simples Nacional federal boxes.
TEST_F(JanelaDetalhes, SituacoesEDiferimentoPeloRegimeDaEmpresa)
{
    vendaComLinha();
    const struct {
        int regime;
        bool csosn, simplesFederal;
    } casos[] = {{1, true, true}, {2, false, true}, {3, false, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.regime);
        sql(QStringLiteral("UPDATE Configuracao SET OptanteSimplesFederal = %1").arg(c.regime));
        frmProdutoDetalhes& d = detalhes(abertura());
        d.cboSituacao->showPopup();
        d.cboSituacao->hidePopup();
        ASSERT_GT(d.cboSituacao->quantidade(), 0);
        for (int i = 0; i < d.cboSituacao->quantidade(); ++i)
            EXPECT_EQ(d.cboSituacao->dadoItem(i) > 100, c.csosn) << d.cboSituacao->textoItem(i).toStdString();
        EXPECT_EQ(d.txtSNBase->isEnabled(), c.simplesFederal);
        EXPECT_EQ(d.txtPISBase->isEnabled(), !c.simplesFederal);
        EXPECT_EQ(d.cboICMSDesonerado->isEnabled(), !c.csosn);
        if (!c.csosn) {
            for (int i = 0; i < d.cboSituacao->quantidade(); ++i)
                if (d.cboSituacao->dadoItem(i) == 51) d.cboSituacao->definirIndice(i);
            EXPECT_EQ(d.txtSituacaoTributaria->text(), QStringLiteral("051"));
            EXPECT_TRUE(d.txtICMS_Diferido_PercDif->isEnabled());
        }
        d.descarregar();
    }
}

TEST_F(JanelaDetalhes, GravacaoRecusadaMantemAJanelaAberta)
{
    vendaComLinha();
    frmProdutoDetalhes& d = detalhes(abertura(), 0);
    substituirTexto(d.txtValorFrete, QStringLiteral("5,00"));
    confirmarGravacao();
    roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    clicar(d.btnGravar);
    EXPECT_TRUE(d.carregado());
    EXPECT_EQ(d.txtValorFrete->text(), QStringLiteral("5,00"));
    EXPECT_EQ(janela.rodape, QStringLiteral(" Erro na gravação do registro."));
    EXPECT_DOUBLE_EQ(celula("SELECT ValorFrete FROM TransacaoProduto").toDouble(), 0);
}

} // namespace
} // namespace transacoes::teste
