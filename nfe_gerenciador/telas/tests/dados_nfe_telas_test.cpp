// The windows of a transaction's NF-e data and of the supplier's XML, as a user drives them.
#include "common/globais.h"
#include "nfe_gerenciador/telas/frmImpXMLEntrada.h"
#include "nfe_gerenciador/telas/frmImpXMLVincular.h"
#include "nfe_gerenciador/telas/frmNFeRefer.h"
#include "nfe_gerenciador/telas/frmNFeVenda.h"
#include "nfe_gerenciador/telas/registro_eventos_nfe.h"
#include "nfe_gerenciador/telas/tests/apoio_telas_nfe.h"
#include "parties/telas/frmBCli.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/teste/tela.h"
#include "products/telas/frmLisPro.h"
#include "schema/fixture/exemplos_teste.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace nfegerenciador::teste;

namespace {

class DadosNFeTelas : public TesteTelasNFe {
protected:
    void SetUp() override
    {
        TesteTelasNFe::SetUp();
        gfRegistrarJanelasEventosNFe();
    }
    void escolher(ui::Combo* c, long valor)
    {
        for (int i = 0; i < c->quantidade(); ++i)
            if (c->dadoItem(i) == valor) {
                c->definirIndice(i);
                emit c->clique();
                return;
            }
        ADD_FAILURE() << "sem " << valor;
    }
};

} // namespace

TEST_F(DadosNFeTelas, ComplementosEReferenciasDeUmaDevolucao)
{
    const QString chave = QStringLiteral("35240511222333000181550010000003211000003215");
    inserirVenda(conexao(), 950, 7, gdtDataTrabalho, 100);
    glTipoOperacao = 1;
    glParametro1 = 950;
    glParametro2 = 0;
    gsParametro2 = QStringLiteral("55");
    frmNFeVenda& j = ui::formulario<frmNFeVenda>();
    j.ativar();
    EXPECT_EQ(j.panTransacao->text(), QStringLiteral("000950"));
    EXPECT_EQ(j.panCliente->text(), QStringLiteral("COMÉRCIO GOIÂNIA LTDA"));
    EXPECT_TRUE(j.btnGravar->isEnabled());
    EXPECT_EQ(j.panTotalRefer->text(), QStringLiteral("0000"));
    escolher(j.cmbFinalidade, 4);
    EXPECT_TRUE(j.btnBinoculoNFeReferencia->isEnabled());
    escolher(j.cmbPagamento, 1);
    escolher(j.cboIndIEDest, 9);
    // A return on a sale belongs to the other exits.
    roteiro()
        .esperarMensagem(QStringLiteral("Transação com Finalidade de Devolução ou Remessa, deverá ser realizada no "
                                        "modulo de Outras Saídas/Entrada"))
        .comIcone(ui::Icone::Critico);
    j.btnGravar->click();
    glTipoOperacao = 4;
    roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim);
    j.btnGravar->click();
    EXPECT_EQ(texto(QStringLiteral("SELECT NFeFinalidade || '/' || NFePagamento || '/' || NFeIndIEDest FROM Transacao "
                                   "WHERE TransacaoID = 950")),
              QStringLiteral("4/1/9"));

    // The referenced key, typed in the references window.
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& r = static_cast<frmNFeRefer&>(d);
            r.ativar();
            r.txtChaveAcesso->definirTexto(chave.left(43));
            roteiro().esperarMensagemContendo(QStringLiteral("O código de acesso da NF-e esta invalido."));
            giNivelExperiencia = 1;
            r.btnGravar->click();
            r.txtChaveAcesso->definirTexto(chave);
            roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim);
            r.btnGravar->click();
            EXPECT_EQ(r.grdDocumento->linhas(), 2);
            EXPECT_EQ(r.grdDocumento->textoMatriz(1, 2), QStringLiteral(" ") + chave);
            r.btnSair->click();
            return 0;
        },
        QStringLiteral("frmNFeRefer"));
    j.btnBinoculoNFeReferencia->click();
    EXPECT_EQ(j.panTotalRefer->text(), QStringLiteral("0001"));
    EXPECT_EQ(j.grdDocumento->textoMatriz(1, 1), QStringLiteral("NF-e"));
    j.descarregar();

    // An authorised NF-e keeps its data: "Gravar" is off.
    inserirNota(conexao(), 950, 7, QStringLiteral("000321"), chave, 19);
    frmNFeVenda& k = ui::formulario<frmNFeVenda>();
    k.ativar();
    EXPECT_FALSE(k.btnGravar->isEnabled());
    EXPECT_EQ(k.panChaveAcesso->text(), chave);
    k.descarregar();
}

TEST_F(DadosNFeTelas, XmlDoFornecedorPeloSeletorERelacionamento)
{
    const QString arquivo = pastaPrograma() + QStringLiteral("/fornecedor.xml");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe><ide><dEmi>2012-04-10</dEmi>"
                       "</ide><emit><CNPJ>11222333000181</CNPJ><xNome>Torrefação São João Ltda</xNome><enderEmit>"
                       "<xMun>Goiânia</xMun><fone>6232224444</fone></enderEmit><CRT>3</CRT></emit><total><ICMSTot>"
                       "<vNF>1500.5</vNF></ICMSTot></total></infNFe></NFe></nfeProc>")
            .toUtf8());
    f.close();
    frmImpXMLEntrada& j = ui::formulario<frmImpXMLEntrada>();
    j.ativar();
    roteiro().esperarArquivoAbrir(arquivo);
    j.btnBinoculoXML->click();
    EXPECT_EQ(roteiro().avisos().last().titulo, QStringLiteral("Anexar arquivo da NFe"));
    EXPECT_EQ(j.txt_PastaXML->text(), arquivo);
    EXPECT_EQ(j.paineis.value(QStringLiteral("pandEmi"))->text(), QStringLiteral("10/04/2012"));
    EXPECT_EQ(j.paineis.value(QStringLiteral("panxNome"))->text(), QStringLiteral("Torrefação São João Ltda"));
    EXPECT_EQ(j.paineis.value(QStringLiteral("panxMun"))->text(), QStringLiteral("Goiânia"));
    EXPECT_EQ(j.paineis.value(QStringLiteral("panDD"))->text(), QStringLiteral("62"));
    EXPECT_EQ(j.paineis.value(QStringLiteral("panRegime"))->text(), QStringLiteral("Regime Normal (LR ou LP)"));
    EXPECT_EQ(j.paineis.value(QStringLiteral("panvNF"))->text(), QStringLiteral("1.500,50"));
    // A supplier's name holding markup is shown as the text it is.
    f.open(QIODevice::WriteOnly);
    f.write("<NFe><emit><xNome>&lt;b&gt;Caf\xC3\xA9 &lt;img src=x&gt;&lt;/b&gt;</xNome></emit></NFe>");
    f.close();
    j.btnRaioXML->click();
    EXPECT_EQ(j.paineis.value(QStringLiteral("panxNome"))->text(), QStringLiteral("<b>Café <img src=x></b>"));
    EXPECT_EQ(j.paineis.value(QStringLiteral("panxNome"))->textFormat(), Qt::PlainText);
    // A file in another encoding than UTF-8 or ISO-8859-1 is not read.
    f.open(QIODevice::WriteOnly);
    f.write("<?xml version=\"1.0\" encoding=\"UTF-7\"?><NFe><emit><xNome>Caf+AOk-</xNome></emit></NFe>");
    f.close();
    j.btnRaioXML->click();
    EXPECT_EQ(j.paineis.value(QStringLiteral("panxNome"))->text(), QString());
    EXPECT_TRUE(j.lblAviso->text().contains(QStringLiteral("UTF-7"))) << j.lblAviso->text().toStdString();
    // A file with a DTD is not read: the labels empty, the reason shown.
    f.open(QIODevice::WriteOnly);
    f.write("<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a><xNome>&e;</xNome></a>");
    f.close();
    j.btnRaioXML->click();
    EXPECT_EQ(j.paineis.value(QStringLiteral("panxNome"))->text(), QString());
    EXPECT_FALSE(j.lblAviso->text().isEmpty());

    // The links' credit boxes follow the company's tax regime.
    for (const long regime : {1L, 3L}) {
        executar(QStringLiteral("UPDATE Configuracao SET OptanteSimplesFederal = ?"), {qlonglong(regime)});
        roteiro().esperarModal(
            [&](QDialog& d) {
                auto& v = static_cast<frmImpXMLVincular&>(d);
                v.ativar();
                v.btnLimpar->click();
                EXPECT_EQ(v.chk_NaoCreditarICMS->isEnabled(), regime == 3);
                EXPECT_EQ(v.chk_NaoCreditarIPI->isChecked(), regime != 3);
                v.txtSequencia->setText(QStringLiteral("77"));
                v.btnRaioSequencia->click();
                EXPECT_EQ(janela.rodape.trimmed(),
                          QStringLiteral("O relacionamento de sequencia número 77 não existe no Banco de "
                                         "Dados."));
                v.btnSair->click();
                return 0;
            },
            QStringLiteral("frmImpXMLVincular"));
        j.btn_Vincular->click();
    }
    j.descarregar();
}

// The supplier and the product of a link found through their search dialogs: the supplier's
// CNPJ and name, the product's code and description filled as their own lookups fill them.
TEST_F(DadosNFeTelas, RelacionamentoPelasPesquisasDeFornecedorEProduto)
{
    schema::teste::inserirPessoa(conexao(), {.id = 810,
                                             .nome = QStringLiteral("Torrefação São João Ltda"),
                                             .situacao = 1,
                                             .cpfCnpj = QStringLiteral("60701459000144"),
                                             .classes = {4}});
    schema::teste::inserirProduto(conexao(), {.id = 820,
                                              .descricao = QStringLiteral("Café de Goiânia"),
                                              .codigo = QStringLiteral("CAFE-GO"),
                                              .exibirSaida = 1});
    executar(QStringLiteral("UPDATE Produto SET Nacional = 1 WHERE ProdutoID = 820"));
    auto& v = ui::formulario<frmImpXMLVincular>();
    ui::teste::mostrar(&v);

    roteiro().esperarModal(
        [](QDialog& d) {
            auto& b = dynamic_cast<frmBCli&>(d);
            ui::teste::mostrar(&b);
            EXPECT_FALSE(b.chkCliente->isChecked() || b.chkCliente->isEnabled());
            EXPECT_FALSE(b.chkContato->isChecked() || b.chkContato->isEnabled());
            EXPECT_TRUE(b.chkFornecedor->isChecked() && b.chkTransportador->isChecked());
            ui::teste::clicar(b.optJuridica);
            ui::teste::clicar(b.btnMontar);
            for (int l = 1; l < b.grdPessoa->linhas(); ++l)
                if (b.grdPessoa->textoMatriz(l, 0).toLong() == 810) {
                    ui::teste::clicarCelula(b.grdPessoa, l, 1, true);
                    return 0;
                }
            ADD_FAILURE() << "fornecedor não listado";
            return 0;
        },
        QStringLiteral("frmBCli"));
    ui::teste::clicar(v.btnBinoculoCliente);
    EXPECT_EQ(v.txtCliente->text(), QStringLiteral("60701459000144"));
    EXPECT_EQ(v.cmbCliente->texto(), QStringLiteral("Torrefação São João Ltda"));
    EXPECT_EQ(v.cmbCliente->tag(), QStringLiteral("810"));
    EXPECT_EQ(glParametro1, 0);

    roteiro().esperarModal(
        [](QDialog& d) {
            auto& p = dynamic_cast<frmLisPro&>(d);
            ui::teste::mostrar(&p);
            EXPECT_EQ(p.windowTitle(), QStringLiteral("Pesquisa de Produtos"));
            ui::teste::clicar(p.chkNacional);
            for (int l = 1; l < p.grdLista->linhas(); ++l)
                if (p.grdLista->textoMatriz(l, 0).toLong() == 820) {
                    ui::teste::clicarCelula(p.grdLista, l, 1);
                    ui::teste::clicar(p.btnRequisitar);
                    return 1;
                }
            ADD_FAILURE() << "produto não listado";
            return 0;
        },
        QStringLiteral("frmLisPro"));
    ui::teste::clicar(v.btnBinoculoReferencia);
    EXPECT_EQ(v.txtProduto->text(), QStringLiteral("CAFE-GO"));
    EXPECT_EQ(v.cmbProduto->texto(), QStringLiteral("Café de Goiânia"));
    EXPECT_EQ(v.cmbProduto->tag(), QStringLiteral("820"));
    EXPECT_TRUE(gsParametro1.isEmpty());
    v.descarregar();
}
