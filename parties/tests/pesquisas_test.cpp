#include "parties/frmBCli.h"
#include "parties/frmCoHis.h"
#include "parties/frmConsultarCadastrosNet.h"
#include "parties/pessoa.h"
#include "parties/tests/apoio_teste.h"

#include "common/globais.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/teste/tela.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrlQuery>

namespace {

class Pesquisas : public pessoas::teste::TesteCadastro {
protected:
    long gravar(const QString& nome, const QString& cpf, QList<int> classes)
    {
        pessoas::DadosPessoa d;
        d.tipoPessoa = pessoas::kPessoaFisica;
        d.nome = nome;
        d.cpfCnpj = cpf;
        d.centroCustoID = 1;
        d.classes = classes;
        EXPECT_EQ(pessoas::gravarPessoa(d, 1, false), 0);
        return d.pessoaID;
    }
};

TEST_F(Pesquisas, PartiesAreFoundByNamePatternAndNumberWithTheirRoles)
{
    const long ana = gravar(QStringLiteral("ANA LIMA"), QStringLiteral("52998224725"), {1, 4});
    gravar(QStringLiteral("Ana"), QStringLiteral("11144477735"), {1});
    pessoas::CriteriosPesquisa c;
    c.classes = {1};
    c.tipoPessoa = 1;
    c.campo = 3;
    struct Caso {
        const char* palavra;
        int achados;
    } casos[] = {{"Ana%", 2}, {"Ana", 1}, {"Bia%", 0}};
    for (const auto& k : casos) {
        c.palavra = QString::fromLatin1(k.palavra);
        EXPECT_EQ(pessoas::pesquisarPessoas(c).size(), k.achados) << k.palavra;
    }
    c.campo = 1;
    c.palavra = QStringLiteral("52998224725");
    ASSERT_EQ(pessoas::pesquisarPessoas(c).size(), 1);
    EXPECT_EQ(pessoas::abreviaturasClasses(ana), QStringLiteral(" Cl, Fo"));

    auto& f = ui::formulario<frmBCli>();
    ui::teste::mostrar(&f);
    ui::teste::clicar(f.optFisica);
    ui::teste::clicar(f.btnMontar);
    ASSERT_EQ(f.grdPessoa->linhas(), 4); // header, the final consumer and the two clients
    EXPECT_EQ(f.grdPessoa->textoMatriz(2, 5), QStringLiteral(" Ana Lima"));
    EXPECT_EQ(f.grdPessoa->textoMatriz(2, 3), QStringLiteral("529.982.247-25"));
    glParametro1 = 0;
    EXPECT_EQ(f.grdPessoa->textoMatriz(3, 5), QStringLiteral(" Consumidor Final"));
    ui::teste::clicarCelula(f.grdPessoa, 3, 5, true); // the final consumer returns nothing
    EXPECT_EQ(glParametro1, 0);
    ui::teste::clicarCelula(f.grdPessoa, 2, 5, true);
    EXPECT_EQ(glParametro1, ana);
}

TEST_F(Pesquisas, TheSearchDialogChecksItsOwnScreenRight)
{
    glGrupoUsuarioID = 99; // a group without the search screen
    roteiro().esperarMensagemContendo(QStringLiteral("Acesso não permitido à tela "));
    auto& f = ui::formulario<frmBCli>();
    ui::teste::mostrar(&f);
    ui::teste::processarEventos();
    EXPECT_EQ(ui::formularioCarregado<frmBCli>(), nullptr);
}

TEST_F(Pesquisas, StandardTextPickerReturnsTheClickedText)
{
    conexao().executar("INSERT INTO Historico (HistoricoID, Descricao, Observacao, UnidadeOperacionalID, DadosIVAICMS) "
                       "VALUES (1, 'Garantia', 'PRODUTO COM GARANTIA', 7, 0), (2, 'Entrega', 'Entregar de manhã', 7, 1)");
    auto& f = ui::formulario<frmCoHis>();
    ui::teste::mostrar(&f);
    ASSERT_EQ(f.grdVenda->linhas(), 3);
    ui::teste::clicar(f.optHistorico);
    f.txtProcurar->setText(QStringLiteral("garantia"));
    ui::teste::clicar(f.btnProcurar);
    EXPECT_EQ(f.grdVenda->linha(), 2); // found, not chosen
    gsParametro1 = QStringLiteral("x");
    ui::teste::clicar(f.btnRequisitar);
    EXPECT_EQ(gsParametro1, QString());

    auto& g = ui::formulario<frmCoHis>();
    ui::teste::mostrar(&g);
    ui::teste::clicarCelula(g.grdVenda, 1, 1);
    ui::teste::clicar(g.btnRequisitar);
    EXPECT_EQ(gsParametro1, QStringLiteral("Entregar de manhã"));
    EXPECT_EQ(glParametro1, 2);
}

TEST_F(Pesquisas, PublicRegisterPagesOpenInTheBrowserWithTheNumber)
{
    QList<QUrl> abertos;
    pessoas::definirAberturaEndereco([&](const QUrl& u) {
        abertos << u;
        return true;
    });
    gsParametro2 = QStringLiteral("11.222.333/0001-81");
    gsParametro3 = QStringLiteral("J");
    auto& f = ui::formulario<frmConsultarCadastrosNet>();
    ui::teste::mostrar(&f);
    ui::teste::clicar(f.btnReceitaPF);
    ui::teste::clicar(f.btnSintegra);
    pessoas::definirAberturaEndereco({});
    ASSERT_EQ(abertos.size(), 3);
    EXPECT_EQ(QUrlQuery(abertos[0]).queryItemValue(QStringLiteral("cnpj"), QUrl::FullyDecoded), gsParametro2);
    EXPECT_EQ(QUrlQuery(abertos[1]).queryItemValue(QStringLiteral("cpf"), QUrl::FullyDecoded), gsParametro2);
    EXPECT_FALSE(abertos[2].hasQuery());
}

} // namespace
