// The participants of a contract activity, the multi-select party picker and the
// client query dialog.
#include "parties/contrato_participantes.h"
#include "parties/telas/frmCAtiv.h"
#include "parties/telas/frmCoCli.h"
#include "parties/telas/frmCorre.h"
#include "parties/telas/frmPPessoa.h"
#include "schema/fixture/janela_teste.h"
#include "schema/fixture/exemplos_teste.h"

#include "common/globais.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/listamarcavel.h"
#include "platform/ui/teste/tela.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace ui::teste;

// Stands in for the contract form, hidden while the participants are edited.
class frmContrFalso : public ui::Formulario, public AtualizacaoParticipantes {
public:
    frmContrFalso() { setObjectName(QStringLiteral("frmContr")); }
    void msMontarGridAtividade() override { ++recontagens; }
    void msMontarResumoFinanceiro() override { ++resumos; }
    int recontagens = 0;
    int resumos = 0;
};

class Participantes : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        cliente(400, "Aluna de Goiânia", "52998224725", "0042");
        cliente(401, "Aluno Sem Documento", "", "");
        executar(QStringLiteral("INSERT INTO Contrato (ContratoID, UnidadeOperacionalID, ClienteID, CentroCustoID) "
                                "VALUES (30, 7, 400, 1)"));
        for (long a : {50L, 51L}) {
            executar(QStringLiteral("INSERT INTO Atividade (AtividadeID, Descricao) VALUES (?, ?)"),
                     {qlonglong(a), a == 50 ? QStringLiteral("Violão") : QStringLiteral("Canto")});
            executar(QStringLiteral("INSERT INTO ContratoAtividade (ContratoAtividadeID, ContratoID, AtividadeID) "
                                    "VALUES (?, 30, ?)"),
                     {qlonglong(a), qlonglong(a)});
        }
    }
    void cliente(long id, const char* nome, const char* cpf, const char* codigo)
    {
        schema::teste::inserirPessoa(conexao(), {.id = id,
                                                 .nome = QString::fromUtf8(nome),
                                                 .tipoPessoa = 1,
                                                 .situacao = 1,
                                                 .cpfCnpj = QString::fromLatin1(cpf),
                                                 .codigo = QString::fromLatin1(codigo),
                                                 .classes = {1},
                                                 .cliente = true});
    }
    frmCAtiv& abrir(long atividade)
    {
        glTelaID = 73; // as the menu "Contratos" leaves it
        glParametro1 = 30;
        glParametro2 = atividade;
        auto& f = ui::formulario<frmCAtiv>();
        mostrar(&f);
        return f;
    }
    long contar(long atividade)
    {
        return numero(QStringLiteral("SELECT COUNT(*) FROM ContratoParticipante WHERE ContratoID = 30 AND AtividadeID = ?"),
                      {qlonglong(atividade)});
    }
};

TEST_F(Participantes, ParticipanteUmaVezPorAtividadeDoContrato)
{
    frmCAtiv& f = abrir(50);
    EXPECT_EQ(f.lblContrato->text(), QStringLiteral("30"));
    EXPECT_EQ(f.lblNomeCliente->text(), QStringLiteral("Aluna de Goiânia"));
    EXPECT_EQ(f.lblAtividade->text(), QStringLiteral("Violão"));

    // Choosing a name asks at once; No leaves the choice on screen.
    roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Nao);
    ASSERT_TRUE(escolherTexto(f.cmbPessoa, QStringLiteral("Aluna de Goiânia")));
    EXPECT_EQ(f.txtPessoa->text(), QStringLiteral("52998224725"));
    EXPECT_EQ(f.txtCodigoPessoa->text(), QStringLiteral("0042"));
    EXPECT_EQ(contar(50), 0);
    confirmarGravacao();
    clicar(f.btnGravar);
    EXPECT_EQ(contar(50), 1);
    EXPECT_EQ(f.grdParticipante->textoMatriz(1, 2), QStringLiteral("Aluna de Goiânia"));
    EXPECT_EQ(f.cmbPessoa->texto(), QString());

    confirmarGravacao();
    ASSERT_TRUE(escolherTexto(f.cmbPessoa, QStringLiteral("Aluna de Goiânia")));
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
    EXPECT_EQ(contar(50), 1);

    // A client without a CPF/CNPJ cannot take part.
    f.cmbPessoa->setEditText(QString());
    ASSERT_TRUE(escolherTexto(f.cmbPessoa, QStringLiteral("Aluno Sem Documento")));
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"CNPJ/CPF\" precisa ser informado."));

    // One loaded from the list is only removed: "Gravar" writes nothing.
    clicarCelula(f.grdParticipante, 1, 2);
    EXPECT_TRUE(f.btnExcluir->isEnabled());
    EXPECT_EQ(f.cmbPessoa->texto(), QStringLiteral("Aluna de Goiânia"));
    confirmarGravacao();
    clicar(f.btnGravar);
    EXPECT_EQ(contar(50), 1);
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    clicarCelula(f.grdParticipante, 1, 2);
    confirmarExclusao();
    clicar(f.btnExcluir);
    EXPECT_EQ(contar(50), 0);
}

TEST_F(Participantes, MesmoClienteEmOutraAtividadeESaidaDevolveOContrato)
{
    auto& contrato = ui::formulario<frmContrFalso>();
    mostrar(&contrato);
    contrato.setVisible(false);
    janela.habilitarMenu(QStringLiteral("mnuContrato"), false);
    frmCAtiv& f = abrir(50);
    confirmarGravacao();
    ASSERT_TRUE(escolherTexto(f.cmbPessoa, QStringLiteral("Aluna de Goiânia")));
    clicar(f.btnSair);
    frmCAtiv& g = abrir(51);
    EXPECT_EQ(g.lblAtividade->text(), QStringLiteral("Canto"));
    EXPECT_EQ(g.grdParticipante->linhas(), 1);
    confirmarGravacao();
    ASSERT_TRUE(escolherTexto(g.cmbPessoa, QStringLiteral("Aluna de Goiânia")));
    EXPECT_EQ(contar(51), 1);
    clicar(g.btnSair);
    EXPECT_TRUE(contrato.isVisible());
    EXPECT_TRUE(janela.menuHabilitado(QStringLiteral("mnuContrato")));
    EXPECT_EQ(contrato.recontagens, 2);
    EXPECT_EQ(contrato.resumos, 2);
}

TEST_F(Participantes, NomeEscolhidoDepoisDeUmDaListaEntraComoNovo)
{
    cliente(402, "Aluno de Anápolis", "11144477735", "0043");
    frmCAtiv& f = abrir(50);
    confirmarGravacao();
    ASSERT_TRUE(escolherTexto(f.cmbPessoa, QStringLiteral("Aluna de Goiânia")));
    ASSERT_EQ(contar(50), 1);

    // A row of the list is loaded, then another name is chosen in the combo: that name
    // is a new participant, and "Excluir" no longer points at the loaded one.
    clicarCelula(f.grdParticipante, 1, 2);
    ASSERT_TRUE(f.btnExcluir->isEnabled());
    f.cmbPessoa->setEditText(QString());
    roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Nao);
    ASSERT_TRUE(escolherTexto(f.cmbPessoa, QStringLiteral("Aluno de Anápolis")));
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    confirmarGravacao();
    clicar(f.btnGravar);
    EXPECT_EQ(contar(50), 2);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM ContratoParticipante WHERE ParticipanteID = 402")), 1);
}

TEST_F(Participantes, SelecaoDeVariasPessoasDevolveOsIdsMarcados)
{
    executar(QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (400, 2)"));
    executar(QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (401, 2)"));
    schema::teste::inserirPessoa(conexao(), {.id = 402,
                                             .nome = QStringLiteral("Ana Vendedora"),
                                             .tipoPessoa = 1,
                                             .situacao = 1,
                                             .codigo = QStringLiteral("7"),
                                             .classes = {2}});
    gsParametro1 = QStringLiteral("Vendedores");
    gsParametro2 = QStringLiteral("1,2");
    gsParametro3 = QString();
    auto& f = ui::formulario<frmPPessoa>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Pesquisa de Vendedores"));
    mostrar(&f);
    EXPECT_FALSE(f.fraProgresso->isVisible());
    // A client who is also a seller is listed once; by name, "Consumidor Final" last.
    ASSERT_EQ(f.lstPessoa->quantidade(), 4);
    EXPECT_EQ(f.lstPessoa->chave(3), QStringLiteral("P-1"));
    EXPECT_EQ(f.lstPessoa->chave(0), QStringLiteral("P400"));
    EXPECT_EQ(f.lstPessoa->chave(1), QStringLiteral("P401"));
    const int ana = f.lstPessoa->indiceDaChave(QStringLiteral("P402"));
    EXPECT_EQ(f.lstPessoa->texto(ana, 2), QStringLiteral("0007"));
    EXPECT_EQ(f.lstPessoa->texto(f.lstPessoa->indiceDaChave(QStringLiteral("P400")), 1),
              QStringLiteral("529.982.247-25"));
    f.lstPessoa->definirMarcado(ana, true);
    f.lstPessoa->definirMarcado(0, true);
    clicar(f.btnRequisitar);
    EXPECT_EQ(gsParametro3, QStringLiteral("400,402"));

    // Nothing ticked, or "Sair": empty.
    gsParametro3 = QStringLiteral("antes");
    auto& g = ui::formulario<frmPPessoa>();
    mostrar(&g);
    clicar(g.btnRequisitar);
    EXPECT_EQ(gsParametro3, QString());
    gsParametro3 = QStringLiteral("antes");
    auto& h = ui::formulario<frmPPessoa>();
    mostrar(&h);
    h.lstPessoa->definirMarcado(0, true);
    clicar(h.btnSair);
    EXPECT_EQ(gsParametro3, QString());

    // No party holds the roles.
    gsParametro2 = QStringLiteral("8");
    auto& vazio = ui::formulario<frmPPessoa>();
    mostrar(&vazio);
    EXPECT_EQ(vazio.lstPessoa->quantidade(), 0);
    clicar(vazio.btnRequisitar);
    EXPECT_EQ(gsParametro3, QString());
}

TEST_F(Participantes, ConsultaDeClientesDevolveZeroSemEscolha)
{
    glParametro1 = 99;
    auto& f = ui::formulario<frmCoCli>();
    mostrar(&f);
    EXPECT_EQ(f.grdVenda->linhas(), 1);
    EXPECT_EQ(f.grdVenda->textoMatriz(0, 6), QStringLiteral("Valor Total"));
    clicar(f.btnRequisitar);
    EXPECT_EQ(glParametro1, 0);
    glParametro1 = 99;
    auto& g = ui::formulario<frmCoCli>();
    mostrar(&g);
    clicar(g.btnSair);
    EXPECT_EQ(glParametro1, 0);
}

// The agenda stores nothing: what would store or look up is off, and "&Sair" closes it.
TEST_F(Participantes, AgendaSemGravacaoFechaPeloSair)
{
    auto& f = ui::formulario<frmCorre>();
    mostrar(&f);
    for (QPushButton* b : {f.btnGravar, f.btnBuscarCodigo, f.btnPesquisar})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    ASSERT_TRUE(f.carregado());
    QPointer<frmCorre> viva(&f);
    clicar(f.btnSair);
    EXPECT_FALSE(viva && viva->carregado());
}

} // namespace
