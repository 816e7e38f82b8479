// Information windows, printer choice, selection dialogs and the shortcut box.
#include "common/globais.h"
#include "common/versao.h"
#include "platform/arquivos/caminhos.h"
#include "platform/report/impressao/impressora.h"
#include "platform/ui/grade.h"
#include "platform/ui/listamarcavel.h"
#include "platform/ui/teste/tela.h"
#include "schema/fixture/janela_teste.h"
#include "schema/fixture/exemplos_teste.h"
#include "shell/telas/frmCVersao.h"
#include "shell/telas/frmExtraBox.h"
#include "shell/telas/frmLocPasta.h"
#include "shell/telas/frmPGene.h"
#include "shell/telas/frmSelImpr.h"
#include "shell/telas/frmSob.h"
#include "shell/telas/frmSupor.h"
#include "platform/ui/diario_programa.h"
#include <QPlainTextEdit>
#include "shell/telas/frmVariavel.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QDir>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

using namespace ui::teste;

class TelasInformacao : public schema::teste::TesteJanela {};

TEST_F(TelasInformacao, SobreESuporteMostramVersaoEContatos)
{
    gsSuporteSite = QStringLiteral("suporte.exemplo");
    gsSuporteEmail = QStringLiteral("ajuda@exemplo");
    gsSuporteTelefone = QStringLiteral("(11) 5555-0000");
    ui::registrarNoDiario(QStringLiteral("Aviso de teste em Goiânia"));
    auto& sobre = ui::formulario<frmSob>();
    EXPECT_EQ(sobre.lblSistema->text(), gfTextoVersao(kVersaoProgramaBD));
    EXPECT_EQ(sobre.tit_prop->text(), gsNomeEmpresa);
    EXPECT_EQ(glParametro1, kVersaoProgramaBD);
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& s = static_cast<frmSupor&>(d);
            EXPECT_EQ(s.lblMsn->text(), QStringLiteral("Suporte On-Line: suporte.exemplo"));
            EXPECT_EQ(s.lblEmail->text(), QStringLiteral("Endereço Eletrônico: ajuda@exemplo"));
            EXPECT_EQ(s.lblFone->text(), QStringLiteral("Telefone: (11) 5555-0000"));
            EXPECT_EQ(s.lblSistema->text(), gfTextoVersao(kVersaoProgramaBD));
            // Whoever helps reads there what the program logged in this run.
            EXPECT_TRUE(s.txtDiario->toPlainText().contains(QStringLiteral("Aviso de teste em Goiânia")));
            return 0;
        },
        QStringLiteral("frmSupor"));
    mostrar(&sobre);
    clicar(sobre.btnSuporte);
    EXPECT_EQ(ui::formularioCarregado<frmSob>(), nullptr);
}

TEST_F(TelasInformacao, NovidadesMostraAPaginaEMarcaOUsuario)
{
    QFile pagina(QDir(pastaPrograma()).filePath(QStringLiteral("KaltorVersao.htm")));
    ASSERT_TRUE(pagina.open(QIODevice::WriteOnly));
    pagina.write("<html><body><p>Novidades da 1.081</p></body></html>");
    pagina.close();
    auto& f = ui::formulario<frmCVersao>();
    EXPECT_TRUE(f.wbsVersao->toPlainText().contains(QStringLiteral("Novidades da 1.081")));
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão do relatório?"), ui::Resposta::Nao);
    mostrar(&f);
    clicar(f.btnImprimir);

    goConexao->executar(QStringLiteral("UPDATE PessoaUsuario SET NovaVersao = 1"));
    EXPECT_TRUE(gfMarcarNovaVersaoUsuario(2));
    EXPECT_EQ(numero(QStringLiteral("SELECT NovaVersao FROM PessoaUsuario WHERE PessoaID = 2")), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT NovaVersao FROM PessoaUsuario WHERE PessoaID = 1")), 1);
}

TEST_F(TelasInformacao, EscolhaDaImpressora)
{
    report::definirCatalogoImpressoras([] {
        return QList<report::InfoImpressora>{{QStringLiteral("Laser"), QStringLiteral("PCL"), true},
                                             {QStringLiteral("Matricial"), QStringLiteral("Epson"), false},
                                             {QStringLiteral("Etiquetas"), QStringLiteral("ZPL"), false}};
    });
    report::definirImpressoraAtual(QStringLiteral("Laser"));
    auto& f = ui::formulario<frmSelImpr>();
    ASSERT_EQ(f.lvCad->count(), 3);
    EXPECT_EQ(f.itemAtual(), 0);
    EXPECT_EQ(f.lblPrinter->text(), QStringLiteral("Laser"));
    f.msEscolher(1);
    EXPECT_EQ(f.lblPrinter->text(), QStringLiteral("Matricial"));
    EXPECT_EQ(f.itemAtual(), 1);
    EXPECT_EQ(report::nomeImpressoraAtual(), QStringLiteral("Matricial"));
    report::definirImpressoraAtual(QStringLiteral("Laser"));
    report::definirCatalogoImpressoras({});
}

TEST_F(TelasInformacao, PesquisaMultiplaDeCaixasEContas)
{
    for (const char* sql :
         {"INSERT INTO ContaCaixa (ContaCaixaID, Descricao, UnidadeOperacionalID) VALUES (3, 'CAIXA LOJA', 7)",
          "INSERT INTO ContaCaixa (ContaCaixaID, Descricao, UnidadeOperacionalID) VALUES (7, 'Cofre', 7)",
          "INSERT INTO ContaCaixa (ContaCaixaID, Descricao, UnidadeOperacionalID) VALUES (12, 'Caixa Rua', 7)"})
        goConexao->executar(QString::fromUtf8(sql));
    gsParametro1 = QStringLiteral("Caixa");
    auto& f = ui::formulario<frmPGene>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Pesquisa de Caixa"));
    mostrar(&f);
    const int loja = f.lstGenerico->indiceDaChave(QStringLiteral("P3"));
    const int cofre = f.lstGenerico->indiceDaChave(QStringLiteral("P7"));
    ASSERT_GE(loja, 0);
    ASSERT_GE(cofre, 0);
    substituirTexto(f.txtProcurar, QStringLiteral("caixa loja"));
    clicar(f.btnProcurar);
    EXPECT_EQ(f.lstGenerico->indiceAtual(), loja); // CAIXA LOJA, case ignored
    f.lstGenerico->definirMarcado(cofre, true);
    f.lstGenerico->definirMarcado(loja, true);
    clicar(f.btnRequisitar);
    EXPECT_EQ(gsParametro3, QStringLiteral("3,7"));

    schema::teste::inserirPessoa(*goConexao, {.id = 60, .nome = QStringLiteral("ITAÚ")});
    goConexao->executar(
        QStringLiteral("INSERT INTO ContaMovimento (ContaMovimentoID, PessoaID, Agencia, DigitoAgencia, "
                       "Numero, DigitoConta, UnidadeOperacionalID) VALUES (5, 60, '1234', 5, '98765', 0, 7)"));
    gsParametro1 = QStringLiteral("Conta Corrente");
    auto& contas = ui::formulario<frmPGene>();
    mostrar(&contas);
    const int conta = contas.lstGenerico->indiceDaChave(QStringLiteral("P5"));
    ASSERT_GE(conta, 0);
    EXPECT_EQ(contas.lstGenerico->texto(conta, 1), QStringLiteral("ITAÚ"));
    EXPECT_EQ(contas.lstGenerico->texto(conta, 2), QStringLiteral("98765-0"));
    EXPECT_EQ(contas.lstGenerico->texto(conta, 3), QStringLiteral("1234-5"));
    substituirTexto(contas.txtProcurar, QStringLiteral("itau"));
    clicar(contas.btnProcurar);
    EXPECT_NE(contas.lstGenerico->indiceAtual(), conta); // accents count
    gsParametro3 = QStringLiteral("antes");
    clicar(contas.btnRequisitar);
    EXPECT_EQ(gsParametro3, QString());
}

TEST_F(TelasInformacao, VariaveisEPasta)
{
    auto& v = ui::formulario<frmVariavel>();
    mostrar(&v);
    clicarCelula(v.grdVariavel, 2, 1, true);
    EXPECT_EQ(gsParametro1, QStringLiteral("<<vCredICMSSN>>"));

    QTemporaryDir pasta;
    auto& p = ui::formulario<frmLocPasta>();
    mostrar(&p);
    p.msEscolherPasta(pasta.path());
    clicar(p.btnExportar);
    EXPECT_EQ(gsParametro1, pasta.path());
    auto& p2 = ui::formulario<frmLocPasta>();
    mostrar(&p2);
    clicar(p2.btnSair);
    EXPECT_EQ(gsParametro1, QString());
}

TEST_F(TelasInformacao, CaixaDeAtalhosAlterna)
{
    gfAlternarCaixaAtalhos();
    auto* caixa = ui::formularioCarregado<frmExtraBox>();
    ASSERT_NE(caixa, nullptr);
    EXPECT_TRUE(caixa->isVisible());
    const QPoint lugar = caixa->pos();
    gfAlternarCaixaAtalhos();
    EXPECT_FALSE(caixa->isVisible());
    gfAlternarCaixaAtalhos();
    EXPECT_TRUE(caixa->isVisible());
    EXPECT_EQ(caixa->pos(), lugar);
}

} // namespace
