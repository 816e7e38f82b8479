// The four address tabs driven as a user would, on a host window with the
// client register's six tabs.
#include "parties/telas/grupo_enderecos.h"
#include "parties/telas/localidades.h"
#include "parties/pessoa.h"
#include "schema/fixture/janela_teste.h"
#include "schema/fixture/exemplos_teste.h"

#include "common/telas/checagens.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/formulario.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

using pessoas::GrupoEnderecos;
using pessoas::PainelEndereco;

// Exercises GrupoEnderecos and its four PainelEndereco tabs on a plain host window and checks the
// PessoaEndereco rows they write. The fixture seeds places and parties and hands the group a
// context of lambdas over its own members, so a test changes the held party or a permission by
// assigning to a member. The usual path is segurar, preencher, gravar, then a look at the table.
// Panels count from 0, while the tab index and TipoEnderecoID are the panel number plus one.
// Answers are queued before the click, and pendentes() being zero proves that the expected
// questions were asked.
QString u(const char* s) { return QString::fromUtf8(s); }

// Asked after the address of the tab itself has been saved, so answering No still leaves that one
// row stored.
const char* const kPerguntaCopia = "Deseja gravar estas Informações para todos os outros Endereços desta Pessoa ?";
// Compared letter by letter with the text of the message shown, so the spelling here has to follow
// the program's.
const char* const kPerguntaIE = "Incrição Estadual está invalida. Deseja continuar assim mesmo?";

// These ids match the parties inserted in SetUp; some SQL in the tests repeats 20 and 21 as
// literals.
constexpr long kJuridica = 20;
constexpr long kFisica = 21;

// An address as the user types and chooses it; a null country keeps Brazil.
struct Endereco {
    const char* logradouro;
    const char* numero;
    // Digits without the mask, which is also how the column stores them: 13015000 is shown as
    // 13015-000.
    const char* cep;
    const char* pais;
    // The name as the list shows it, not the two-letter code, which the tests read from lblUF.
    const char* estado;
    const char* cidade;
    const char* bairro;
    // Typed without the area code, which the tab shows in a label of its own taken from the city.
    const char* telefone;
    const char* referencia;
};

// Resolves to city 101 and district 201 of SetUp, with area code 19. The place names must equal
// the seeded ones, because they are chosen by text.
const Endereco kCampinas{"Rua Barão de Jaguara", "1200", "13015000", nullptr, "São Paulo",
                         "Campinas", "Centro", "3232-1000", "Perto da catedral"};
// The address abroad: country 2, state 90, city 102 and district 202. It names its country, so the
// whole chain has to be rebuilt from the top.
const Endereco kLaPlata{"Calle 7", "800", "19000000", "Argentina", "Buenos Aires",
                        "La Plata", "Tolosa", "421-0000", "Frente a la plaza"};

// Stands in for the client register: it owns the window, remembers which party is held and answers
// the questions the group asks through its context.
class EnderecosPessoa : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        // Each row comes after the one it refers to: country, state, city, district. State 1 and
        // Brazil are not inserted here; they come with the base fixture's data.
        for (const char* sql :
             {"INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) VALUES (100, 'São "
              "Paulo', 1, '11', 7)",
              "INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) VALUES (101, "
              "'Campinas', 1, '19', 7)",
              "INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (200, 'Sé', 100, 7)",
              "INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (201, 'Centro', 101, 7)",
              "INSERT INTO Pais (PaisID, Descricao, ContinenteID, UnidadeOperacionalID) VALUES (2, 'Argentina', 1, 7)",
              "INSERT INTO Estado (EstadoID, Nome, UF, PaisID, UnidadeOperacionalID) VALUES (90, 'Buenos Aires', 'BS', "
              "2, 7)",
              "INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) VALUES (102, 'La "
              "Plata', 90, '221', 7)",
              "INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (202, 'Tolosa', 102, "
              "7)"})
            conexao().executar(u(sql));
        // This company's state registration is accepted for São Paulo, so saving a commercial
        // address there raises no registration question.
        schema::teste::inserirPessoa(conexao(), {.id = 20,
                                                 .nome = QStringLiteral("Alfa Comércio Ltda"),
                                                 .situacao = 1,
                                                 .cpfCnpj = QStringLiteral("11222333000181"),
                                                 .ieRg = QStringLiteral("110.042.490.114")});
        // The individual has no IeRg, which keeps the registration question out of the tests that
        // use her unless they set one.
        schema::teste::inserirPessoa(conexao(), {.id = 21,
                                                 .nome = QStringLiteral("Maria da Silva"),
                                                 .tipoPessoa = 1,
                                                 .situacao = 1,
                                                 .cpfCnpj = QStringLiteral("52998224725")});

        janelaHost = std::make_unique<QWidget>();
        janelaHost->setObjectName(QStringLiteral("frmcli"));
        auto* l = new QVBoxLayout(janelaHost.get());
        abas = new QTabWidget(janelaHost.get());
        // The order matters: the four address tabs must sit together at indexes 1 to 4, between
        // the general data and the preferences.
        for (const char* t : {"Dados Gerais", "End. Residencial", "End. Comercial", "End. Cobrança", "End. Entrega",
                              "Preferências"})
            abas->addTab(new QWidget, u(t));
        l->addWidget(abas);
        GrupoEnderecos::Contexto ctx;
        // The lambdas read the members at the time of the call, so a test can change pessoa,
        // permissao or unidadeLivre after the group is built. They capture this, so the fixture
        // has to outlive the group.
        ctx.pessoa = [this] { return pessoa; };
        ctx.pessoaFisica = [this] { return fisica; };
        ctx.permissao = [this] { return permissao; };
        ctx.permitirExclusaoUnidade = [this] { return unidadeLivre; };
        ctx.sair = [this] { ++saidas; };
        // The 1 is the index of the first address tab, the same offset that aba() adds.
        grupo = new GrupoEnderecos(abas, 1, ctx);
        // Starts as a register with no party: blank tabs and no saving or deleting until segurar()
        // runs.
        grupo->limpar();
        grupo->habilitarGravar(false);
        grupo->habilitarExcluir(false);
        ui::teste::mostrar(janelaHost.get());
    }
    void TearDown() override
    {
        // The window and its tabs go first, while what the base class set up still exists.
        janelaHost.reset();
        TesteJanela::TearDown();
    }

    // What the register does once it holds a party: the tabs by kind, the buttons, the load.
    void segurar(long id, bool pessoaFisica)
    {
        // Both members are set before carregar(), because the group learns through the context
        // whose addresses to load and of what kind the party is.
        pessoa = id;
        fisica = pessoaFisica;
        // The residential tab, index 1, is open to individuals alone. The loop covers the other
        // tabs too, so a second call for another kind of party leaves no tab in its former state.
        for (int i = 1; i <= 5; ++i) abas->setTabEnabled(i, i != 1 || pessoaFisica);
        // Saving is switched on here, while the delete buttons are left to carregar(), which
        // enables them on the tabs that hold an address.
        grupo->habilitarGravar(true);
        grupo->carregar();
    }

    // The tab brought to the front, as the user clicks on it.
    PainelEndereco* aba(int i)
    {
        // Panel 0 is tab 1, and so on up to panel 3 on tab 4. The pending events run before the
        // panel is returned, so the tab change has taken effect when the caller types into it.
        abas->setCurrentIndex(1 + i);
        ui::teste::processarEventos();
        return grupo->painel(i);
    }

    // Country, state, city and district are chosen in that order because each list is filled from
    // the choice above it. A failed ASSERT leaves this helper alone, so the calling test still
    // runs on to its own checks.
    void preencher(int i, const Endereco& e)
    {
        PainelEndereco* p = aba(i);
        p->txtLogradouro->setText(u(e.logradouro));
        p->txtNumero->setText(u(e.numero));
        // The complement and the fax are the same for each address; the tests compare the stored
        // values with these literals.
        p->txtComplemento->setText(QStringLiteral("Sala 3"));
        p->txtCep->definirTexto(u(e.cep));
        // Without a country the tab keeps the one it has. That is Brazil after a clear, but a tab
        // just filled with La Plata would stay on Argentina.
        if (e.pais) {
            ASSERT_TRUE(ui::teste::escolherTexto(p->cmbPais, u(e.pais)));
        }
        ASSERT_TRUE(ui::teste::escolherTexto(p->cmbEstado, u(e.estado)));
        ASSERT_TRUE(ui::teste::escolherTexto(p->cmbCidade, u(e.cidade)));
        ASSERT_TRUE(ui::teste::escolherTexto(p->cmbBairro, u(e.bairro)));
        p->txtTelefone1->setText(u(e.telefone));
        p->txtFax->setText(QStringLiteral("3232-1001"));
        p->txtPontoReferencia->setText(u(e.referencia));
    }

    // "&Gravar" of tab i answered Yes, then the copy question answered as told.
    void gravar(int i, bool copiar)
    {
        // Covers a save that succeeds. One stopped by a check would leave both answers unused and
        // fail the pendentes() test, so tests of refused saves queue their own answers.
        confirmarGravacao();
        roteiro().esperarMensagem(u(kPerguntaCopia), copiar ? ui::Resposta::Sim : ui::Resposta::Nao);
        ui::teste::clicar(aba(i)->btnGravar);
        EXPECT_EQ(roteiro().pendentes(), 0);
    }

    // Counts the party's rows of whatever type, which shows duplicates as well as missing
    // addresses.
    long enderecos(long id) { return numero("SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = ?", {qlonglong(id)}); }
    // The list, such as "2,3,4", is put into the SQL text because a bound parameter stands for one
    // value and not for an IN list.
    long tipos(long id, const char* lista)
    {
        return numero(QStringLiteral("SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = ? AND TipoEnderecoID IN (%1)")
                          .arg(QLatin1String(lista)),
                      {qlonglong(id)});
    }
    // A column name cannot be bound as a parameter, so it goes into the text. The type is one more
    // than the panel: the commercial tab, panel 1, is type 2.
    QString coluna(long id, int tipo, const char* nome)
    {
        return texto(QStringLiteral("SELECT %1 FROM PessoaEndereco WHERE PessoaID = ? AND TipoEnderecoID = ?")
                         .arg(QLatin1String(nome)),
                     {qlonglong(id), tipo});
    }

    // Owns the host window, and through Qt's parenting the tab widget too; abas is a plain pointer
    // that is valid until the reset in TearDown.
    std::unique_ptr<QWidget> janelaHost;
    QTabWidget* abas = nullptr;
    GrupoEnderecos* grupo = nullptr;
    // Zero stands for no party held, the case the NadaEGravadoSemPessoaCarregada test relies on.
    long pessoa = 0;
    bool fisica = false;
    qint16 permissao = 1;
    // Answers permitirExclusaoUnidade; false makes the group refuse a deletion.
    bool unidadeLivre = true;
    // Counts the calls to the context's sair, so a test can tell one exit from several.
    int saidas = 0;
};

// Saves one address, then reads it back from the table, from a fresh load and after a clear.
TEST_F(EnderecosPessoa, EnderecoComercialDePessoaJuridica)
{
    segurar(kJuridica, false);
    preencher(1, kCampinas);
    PainelEndereco* p = grupo->painel(1);
    EXPECT_EQ(p->fraLogradouro->title(), QStringLiteral("Logradouro (Comercial)"));
    // The state code and the three area codes are not typed: they follow from choosing the state
    // and the city.
    EXPECT_EQ(p->lblUF->text(), QStringLiteral("SP"));
    for (QLabel* l : {p->lblDDDTelefone1, p->lblDDDTelefone2, p->lblDDDFax}) EXPECT_EQ(l->text(), QStringLiteral("19"));
    gravar(1, false);

    EXPECT_EQ(enderecos(kJuridica), 1);
    EXPECT_EQ(coluna(kJuridica, 2, "Logradouro"), u("Rua Barão de Jaguara"));
    EXPECT_EQ(coluna(kJuridica, 2, "Cep"), QStringLiteral("13015000"));
    EXPECT_EQ(coluna(kJuridica, 2, "BairroID"), QStringLiteral("201"));
    EXPECT_EQ(coluna(kJuridica, 2, "Telefone1"), QStringLiteral("3232-1000"));
    EXPECT_EQ(coluna(kJuridica, 2, "Fax"), QStringLiteral("3232-1001"));
    EXPECT_EQ(coluna(kJuridica, 2, "PontoDeReferencia"), u("Perto da catedral"));
    EXPECT_EQ(coluna(kJuridica, 2, "UnidadeOperacionalID"), QStringLiteral("7"));
    // The date comes from the global work date, so the test compares with that and not with
    // today's.
    EXPECT_EQ(coluna(kJuridica, 2, "DataInclusao"), gdtDataTrabalho.toString(Qt::ISODate));
    // The panel takes over the id of the row it inserted; a later save can then update that row.
    EXPECT_EQ(p->enderecoID(), numero("SELECT PessoaEnderecoID FROM PessoaEndereco WHERE PessoaID = 20"));
    EXPECT_TRUE(p->btnExcluir->isEnabled());
    // Saving one tab must leave the others without an address to delete.
    EXPECT_FALSE(grupo->painel(2)->btnExcluir->isEnabled());
    EXPECT_EQ(janela.rodape.trimmed(), u("Gravação efetuada com êxito."));

    // Loading the party again shows the address and its chain.
    grupo->carregar();
    EXPECT_EQ(p->txtLogradouro->text(), u("Rua Barão de Jaguara"));
    // The mask is put back for display, over the eight digits read from the table.
    EXPECT_EQ(p->txtCep->texto(), QStringLiteral("13015-000"));
    EXPECT_EQ(p->cmbPais->texto(), QStringLiteral("Brasil"));
    EXPECT_EQ(p->cmbEstado->texto(), u("São Paulo"));
    EXPECT_EQ(p->cmbCidade->texto(), QStringLiteral("Campinas"));
    EXPECT_EQ(p->cmbBairro->texto(), QStringLiteral("Centro"));
    EXPECT_EQ(p->lblUF->text(), QStringLiteral("SP"));
    EXPECT_EQ(p->lblDDDTelefone2->text(), QStringLiteral("19"));
    EXPECT_TRUE(p->btnExcluir->isEnabled());
    EXPECT_FALSE(grupo->painel(3)->btnExcluir->isEnabled());
    EXPECT_TRUE(grupo->painel(3)->txtLogradouro->text().isEmpty());

    grupo->limpar();
    EXPECT_EQ(p->enderecoID(), 0);
    EXPECT_TRUE(p->txtLogradouro->text().isEmpty());
    // Clearing reduces the country list to Brazil alone and leaves the state unchosen, so the
    // chain starts again from its default.
    EXPECT_EQ(p->cmbPais->quantidade(), 1);
    EXPECT_EQ(p->cmbPais->texto(), QStringLiteral("Brasil"));
    EXPECT_EQ(p->cmbEstado->indice(), -1);
    EXPECT_TRUE(p->lblUF->text().isEmpty());
}

// The head office's commercial address gives the states their interstate rates: at
// once when its state is first set, and after a question (Enter answers no) when the
// state changes over rates typed by hand.
TEST_F(EnderecosPessoa, EstadoDaEmpresaPreencheAsAliquotasInterestaduais)
{
    // State 17, Goiás, is already in the base data; it lacks a city and a district to choose.
    conexao().executar(u("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) "
                         "VALUES (103, 'Goiânia', 17, '62', 7)"));
    conexao().executar(u("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) "
                         "VALUES (203, 'Setor Bueno', 103, 7)"));
    const Endereco goiania{"Avenida T-63", "500", "74230100", nullptr, "Goiás", "Goiânia", "Setor Bueno",
                           "3251-0000", "Perto do parque"};
    auto taxa = [this](const char* uf) {
        return texto(QStringLiteral("SELECT PercentualICMS FROM Estado WHERE UF = ?"), {QString::fromLatin1(uf)})
            .toDouble();
    };
    const QString pergunta = u("Há alíquotas de ICMS dos estados digitadas à mão. Deseja substituí-las pelas "
                               "alíquotas interestaduais do estado da empresa?");
    // Party 7 is the head office and is not inserted by this fixture; it comes with the base data.
    segurar(7, false);
    preencher(1, kCampinas);
    gravar(1, false);
    // Seen from São Paulo, its own rate is 18, Minas Gerais gets 12 and Goiás gets 7. No question
    // is expected, since gravar() queues none for the rates.
    EXPECT_EQ(taxa("SP"), 18);
    EXPECT_EQ(taxa("MG"), 12);
    EXPECT_EQ(taxa("GO"), 7);

    // A rate of 4 differs from the 12 filled in above, so it counts as typed by hand and the next
    // change of state has to ask.
    conexao().executar(u("UPDATE Estado SET PercentualICMS = 4 WHERE UF = 'MG'"));
    // Like gravar(), with a third box for the rates. That box is the last one shown, so
    // ultimoAviso() reads it, and default button 2 means that Enter answers No.
    auto gravarPerguntando = [&](ui::Resposta resposta) {
        confirmarGravacao();
        roteiro().esperarMensagem(u(kPerguntaCopia), ui::Resposta::Nao);
        roteiro().esperarMensagem(pergunta, resposta);
        ui::teste::clicar(aba(1)->btnGravar);
        EXPECT_EQ(roteiro().pendentes(), 0);
        EXPECT_EQ(roteiro().ultimoAviso()->botaoPadrao, 2);
    };
    preencher(1, goiania);
    // The address moves to Goiás while the rates stay as they were: 4 for Minas Gerais and 7 for
    // Goiás.
    gravarPerguntando(ui::Resposta::Nao);
    EXPECT_EQ(taxa("MG"), 4);
    EXPECT_EQ(taxa("GO"), 7);

    preencher(1, kCampinas);
    gravarPerguntando(ui::Resposta::Nao); // MG's hand-typed rate would go
    EXPECT_EQ(taxa("MG"), 4);
    preencher(1, goiania);
    gravarPerguntando(ui::Resposta::Sim);
    // Seen from Goiás, São Paulo falls from 18 to 12, the hand-typed 4 of Minas Gerais becomes 12
    // and Goiás rises from 7 to its own 17.
    EXPECT_EQ(taxa("SP"), 12);
    EXPECT_EQ(taxa("MG"), 12);
    EXPECT_EQ(taxa("GO"), 17);
}

TEST_F(EnderecosPessoa, CidadeMostraSeuDDDSoNaPropriaAba)
{
    // An individual is needed, because the residential tab is disabled for a company and the loop
    // visits all four panels.
    segurar(kFisica, true);
    for (int i = 0; i < pessoas::kQuantidadeEnderecos; ++i) {
        SCOPED_TRACE(i);
        // Clears what the previous round chose; otherwise its area code would still show on
        // another tab and break the check below.
        grupo->limpar();
        PainelEndereco* p = aba(i);
        ASSERT_TRUE(ui::teste::escolherTexto(p->cmbEstado, u("São Paulo")));
        ASSERT_TRUE(ui::teste::escolherTexto(p->cmbCidade, u("São Paulo")));
        // Looks at all four panels each time: panel i shows 11 and the other three stay blank,
        // which proves that the choice does not leak between tabs.
        for (int j = 0; j < pessoas::kQuantidadeEnderecos; ++j)
            EXPECT_EQ(grupo->painel(j)->lblDDDTelefone1->text(), i == j ? QStringLiteral("11") : QString()) << j;
        // Dropping the state list down again forgets the city and its area code.
        p->cmbEstado->showPopup();
        // No state is picked before the list closes, so opening it is enough to empty the city
        // list and the labels.
        p->cmbEstado->hidePopup();
        EXPECT_EQ(p->cmbCidade->quantidade(), 0);
        EXPECT_TRUE(p->lblDDDFax->text().isEmpty());
        EXPECT_TRUE(p->lblUF->text().isEmpty());
    }
}

// A company ends with three addresses and an individual with four, because the residential type is
// left out when its tab is disabled.
TEST_F(EnderecosPessoa, CopiarParaTodosPreencheAsAbasDoTipoDePessoa)
{
    struct Caso {
        long pessoa;
        bool fisica;
        const char* tipos;
        // The two counts are compared separately below: the total rules out extra rows, and the
        // total within these types rules out a wrong type.
        long quantidade;
    } casos[] = {{kJuridica, false, "2,3,4", 3}, {kFisica, true, "1,2,3,4", 4}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pessoa);
        segurar(c.pessoa, c.fisica);
        preencher(1, kCampinas);
        gravar(1, true);
        EXPECT_EQ(enderecos(c.pessoa), c.quantidade);
        EXPECT_EQ(tipos(c.pessoa, c.tipos), c.quantidade);
        // All copied values are in the condition, so the count reaches the expected number only if
        // each row carries the whole address.
        EXPECT_EQ(numero("SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = ? AND Logradouro = ? AND Numero = '1200' "
                         "AND Cep = '13015000' AND BairroID = 201 AND Telefone1 = '3232-1000' AND Complemento = 'Sala 3'",
                         {qlonglong(c.pessoa), u("Rua Barão de Jaguara")}),
                  c.quantidade);
        for (int i = 0; i < pessoas::kQuantidadeEnderecos; ++i) {
            PainelEndereco* p = grupo->painel(i);
            // Panel 0 of a company must stay blank, without id, delete button, area code or
            // district.
            const bool temEndereco = i != 0 || c.fisica;
            EXPECT_EQ(p->enderecoID() != 0, temEndereco) << i;
            EXPECT_EQ(p->btnExcluir->isEnabled(), temEndereco) << i;
            EXPECT_EQ(p->lblDDDTelefone1->text(), temEndereco ? QStringLiteral("19") : QString()) << i;
            EXPECT_EQ(p->cmbBairro->texto(), temEndereco ? QStringLiteral("Centro") : QString()) << i;
        }
        // A second copy updates the rows the tabs now hold.
        aba(1)->txtNumero->setText(QStringLiteral("1300"));
        gravar(1, true);
        // The same number of rows after the second copy shows updates; inserts would have doubled
        // it, 3 becoming 6.
        EXPECT_EQ(enderecos(c.pessoa), c.quantidade);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = ? AND Numero = '1300'",
                         {qlonglong(c.pessoa)}),
                  c.quantidade);
    }
}

// Makes the last of the copied inserts fail, to prove that the copies are stored together or not
// at all.
TEST_F(EnderecosPessoa, CopiarParaTodosGravaTudoOuNada)
{
    // Allows one row for each party and type, which is what makes the conflicting insert fail.
    conexao().executar(QStringLiteral("CREATE UNIQUE INDEX UmEnderecoPorTipo ON PessoaEndereco (PessoaID, TipoEnderecoID)"));
    segurar(kJuridica, false);
    preencher(1, kCampinas);
    // Another workstation stores a delivery address meanwhile: the copy's last insert clashes.
    conexao().executar(QStringLiteral("INSERT INTO PessoaEndereco (UnidadeOperacionalID, PessoaEnderecoID, PessoaID, "
                                      "TipoEnderecoID, Logradouro) VALUES (7, 900, 20, 4, 'Outra')"));
    confirmarGravacao();
    roteiro().esperarMensagem(u(kPerguntaCopia), ui::Resposta::Sim);
    // The text of the error is not fixed here; the test asks just for a critical box after the
    // Yes.
    roteiro().esperarQualquerMensagem().comIcone(ui::Icone::Critico);
    ui::teste::clicar(aba(1)->btnGravar);
    EXPECT_EQ(roteiro().pendentes(), 0);
    // The commercial address was saved on its own before the question; the copies are gone together.
    EXPECT_EQ(tipos(kJuridica, "2"), 1);
    // The billing copy, type 3, comes before the delivery one that clashes, so its absence shows
    // that it was rolled back.
    EXPECT_EQ(tipos(kJuridica, "3"), 0);
    EXPECT_EQ(coluna(kJuridica, 4, "Logradouro"), QStringLiteral("Outra"));
    EXPECT_EQ(janela.rodape.trimmed(), u("Erro na gravação do registro."));
    for (int i : {2, 3}) {
        // The ids must return to 0 with the rollback. A tab that kept the id of a row that is gone
        // would try to update it at the next save.
        EXPECT_EQ(grupo->painel(i)->enderecoID(), 0) << i;
        EXPECT_FALSE(grupo->painel(i)->btnExcluir->isEnabled()) << i;
        EXPECT_EQ(grupo->painel(i)->txtLogradouro->text(), u("Rua Barão de Jaguara")) << i; // the tab keeps its data
    }

    // Once nothing clashes, the billing address is inserted once, not updated in vain.
    conexao().executar(QStringLiteral("DELETE FROM PessoaEndereco WHERE PessoaEnderecoID = 900"));
    gravar(1, true);
    // Types 2, 3 and 4 once each: the commercial row already existed and is updated, the two
    // others are inserted.
    EXPECT_EQ(enderecos(kJuridica), 3);
    EXPECT_EQ(tipos(kJuridica, "3"), 1);
    EXPECT_NE(grupo->painel(2)->enderecoID(), 0);
}

// Runs the same save over a table of registrations, tabs and commercial states, to find out when
// the registration question appears and what its answer does.
TEST_F(EnderecosPessoa, InscricaoEstadualJulgadaPeloEstadoDoEnderecoComercial)
{
    struct Caso {
        // An empty text is stored as Null below, which stands for a party with no registration on
        // file.
        const char* ie;
        // The panel to save, which need not be the commercial one; the state that judges the
        // registration is still the commercial tab's.
        int aba;
        const Endereco* endereco;
        const char* estadoComercial; // state left chosen on the commercial tab (another tab saving)
        bool pergunta;
        ui::Resposta resposta;
        // False just where the question is answered No, which must leave no row.
        bool gravado;
    } casos[] = {
        {"110.042.490.114", 1, &kCampinas, nullptr, false, ui::Resposta::Sim, true},
        {"ISENTO", 1, &kCampinas, nullptr, false, ui::Resposta::Sim, true},
        {"", 1, &kCampinas, nullptr, false, ui::Resposta::Sim, true},
        {"123", 1, &kCampinas, nullptr, true, ui::Resposta::Sim, true},
        {"123", 1, &kCampinas, nullptr, true, ui::Resposta::Nao, false},
        {"123", 3, &kLaPlata, nullptr, false, ui::Resposta::Sim, true},
        {"110.042.490.114", 2, &kCampinas, "Rio de Janeiro", true, ui::Resposta::Nao, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ie) + " / " + std::to_string(c.aba));
        // Each case starts without addresses, so the final count is 0 or 1 and segurar() loads
        // blank tabs, with no commercial state left from the case before.
        conexao().executar(QStringLiteral("DELETE FROM PessoaEndereco"));
        conexao().executar(QStringLiteral("UPDATE Pessoa SET IeRg = ? WHERE PessoaID = 20"),
                           {*c.ie ? QVariant(u(c.ie)) : QVariant()});
        segurar(kJuridica, false);
        if (c.estadoComercial) {
            ASSERT_TRUE(ui::teste::escolherTexto(aba(1)->cmbEstado, u(c.estadoComercial)));
        }
        preencher(c.aba, *c.endereco);
        // The beeps add up over the whole test, so each case compares with the count taken before
        // its own click.
        const int beeps = roteiro().beeps();
        // Queued ahead of the save confirmation, because the registration is judged first.
        if (c.pergunta) roteiro().esperarMensagem(u(kPerguntaIE), c.resposta).comIcone(ui::Icone::Exclamacao);
        // A No to the registration question ends the save, so neither the confirmation nor the
        // copy question may be expected then.
        if (c.gravado) {
            confirmarGravacao();
            roteiro().esperarMensagem(u(kPerguntaCopia), ui::Resposta::Nao);
        }
        ui::teste::clicar(aba(c.aba)->btnGravar);
        EXPECT_EQ(roteiro().pendentes(), 0);
        EXPECT_EQ(roteiro().beeps() - beeps, c.pergunta ? 1 : 0);
        for (const ui::Aviso& a : roteiro().avisos())
            if (a.texto == u(kPerguntaIE)) { // Enter answers no
                // The warning box opens with its second button as default, so a hasty Enter does
                // not accept a bad registration.
                EXPECT_EQ(a.botaoPadrao, 2);
            }
        EXPECT_EQ(enderecos(kJuridica), c.gravado ? 1 : 0);
    }
}

TEST_F(EnderecosPessoa, PessoaFisicaNaoTemPerguntaDeInscricaoEstadual)
{
    // Her IeRg is the identity card, which no state registration check accepts.
    conexao().executar(QStringLiteral("UPDATE Pessoa SET IeRg = '12.345.678-9' WHERE PessoaID = 21"));
    segurar(kFisica, true);
    // Both the residential and the commercial tab are tried, since the commercial one is where a
    // company's registration would be judged.
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        preencher(i, kCampinas);
        const int beeps = roteiro().beeps();
        gravar(i, false);
        // The question sounds one beep when it appears, as the previous test shows, so an
        // unchanged count means that it was not asked.
        EXPECT_EQ(roteiro().beeps(), beeps);
    }
    EXPECT_EQ(enderecos(kFisica), 2);
}

// Blanks one required field at a time and expects the footer message and the marked label that
// belong to that field.
TEST_F(EnderecosPessoa, ChecagensParamAGravacaoNaPrimeiraFalta)
{
    struct Caso {
        // Empties the field under test after the tab has been filled completely.
        std::function<void(PainelEndereco*)> apagar;
        // Returns a QWidget because the marked item is not always a label: the reference point is
        // marked on its frame.
        std::function<QWidget*(PainelEndereco*)> rotulo;
        const char* mensagem;
    } casos[] = {
        {[](PainelEndereco* p) { p->txtLogradouro->clear(); }, [](PainelEndereco* p) { return p->lblLogradouro; },
         "O campo \"Endereço\" precisa ser informado."},
        {[](PainelEndereco* p) { p->txtNumero->clear(); }, [](PainelEndereco* p) { return p->lblNumero; },
         "O campo \"Número\" precisa ser informado."},
        {[](PainelEndereco* p) { p->txtCep->definirTexto(QString()); }, [](PainelEndereco* p) { return p->lblCep; },
         "O campo \"CEP\" precisa ser informado."},
        {[](PainelEndereco* p) { p->cmbBairro->definirIndice(-1); }, [](PainelEndereco* p) { return p->lblBairro; },
         "O campo \"Bairro\" precisa ser escolhido na lista."},
        {[](PainelEndereco* p) { p->txtTelefone1->clear(); }, [](PainelEndereco* p) { return p->lblTelefone1; },
         "O campo \"Fones I\" precisa ser informado."},
        {[](PainelEndereco* p) { p->txtPontoReferencia->clear(); },
         [](PainelEndereco* p) { return p->fraPontoReferencia; },
         "O campo \"Ponto de Referência\" precisa ser informado."},
    };
    segurar(kJuridica, false);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Filled again in each round, so the field erased in the round before is back and just one
        // is missing.
        preencher(2, kCampinas);
        PainelEndereco* p = grupo->painel(2);
        c.apagar(p);
        // No answer is queued: the check has to stop the save before the confirmation is asked.
        ui::teste::clicar(p->btnGravar);
        EXPECT_EQ(janela.rodape.trimmed(), u(c.mensagem));
        EXPECT_EQ(gfCorRotulo(c.rotulo(p)), kCorFalhaCampo);
    }
    // Counted once after all six rounds, since none of them may have written a row.
    EXPECT_EQ(enderecos(kJuridica), 0);
}

// Clearing a tab blanks its fields but not its link to the row, so the next save replaces the
// address instead of adding one.
TEST_F(EnderecosPessoa, LimparEGravarAtualizaOEnderecoCarregado)
{
    segurar(kFisica, true); // no state registration on file: no question
    preencher(3, kCampinas);
    gravar(3, false);
    const long id = grupo->painel(3)->enderecoID();
    ASSERT_NE(id, 0);

    PainelEndereco* p = aba(3);
    ui::teste::clicar(p->btnLimpar);
    EXPECT_TRUE(p->txtLogradouro->text().isEmpty());
    EXPECT_TRUE(p->txtCep->vazia());
    // The button of the tab differs here from the group's limpar(), which sets the id back to 0.
    EXPECT_EQ(p->enderecoID(), id);
    // The cursor goes back to the first field, ready for the new address.
    EXPECT_EQ(p->txtLogradouro, QApplication::focusWidget());
    preencher(3, kLaPlata);
    confirmarGravacao();
    roteiro().esperarMensagem(u(kPerguntaCopia), ui::Resposta::Nao);
    ui::teste::teclar(p->txtNumero, Qt::Key_Return); // Enter saves the tab
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(enderecos(kFisica), 1);
    // The same id as before, with the Calle 7 values below, proves that the row was updated in
    // place.
    EXPECT_EQ(numero("SELECT PessoaEnderecoID FROM PessoaEndereco WHERE PessoaID = 21"), id);
    EXPECT_EQ(coluna(kFisica, 4, "Logradouro"), QStringLiteral("Calle 7"));
    EXPECT_EQ(coluna(kFisica, 4, "BairroID"), QStringLiteral("202"));
    // An update records the work date and the current user in the change columns.
    EXPECT_EQ(coluna(kFisica, 4, "DataAlteracao"), gdtDataTrabalho.toString(Qt::ISODate));
    EXPECT_EQ(coluna(kFisica, 4, "UsuarioAlteracao"), QString::number(glUsuarioID));
}

// Tries the deletion three times over the same address: refused by the user, refused by the unit's
// guard, then accepted.
TEST_F(EnderecosPessoa, ExclusaoPerguntaERespeitaAGuardaDaUnidade)
{
    segurar(kFisica, true);
    preencher(2, kCampinas);
    gravar(2, false);
    PainelEndereco* p = aba(2);

    roteiro().esperarMensagem(u("Confirma a exclusão ?"), ui::Resposta::Nao);
    ui::teste::clicar(p->btnExcluir);
    EXPECT_EQ(enderecos(kFisica), 1);

    // The lambda given to the context reads this member, so the change takes effect at the next
    // click.
    unidadeLivre = false;
    // The notice is queued without a confirmation, because the guard answers before the user is
    // asked.
    roteiro()
        .esperarMensagem(u("Esta exclusão não pode ser efetuada, pois existem registros relacionados a esta "
                           "Unidade Operacional."))
        .comIcone(ui::Icone::Informacao);
    ui::teste::clicar(p->btnExcluir);
    EXPECT_EQ(enderecos(kFisica), 1);

    unidadeLivre = true;
    confirmarExclusao();
    ui::teste::clicar(p->btnExcluir);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(enderecos(kFisica), 0);
    // With the row gone the tab is blank and holds id 0, so a later save would insert a new
    // address.
    EXPECT_EQ(p->enderecoID(), 0);
    EXPECT_TRUE(p->txtLogradouro->text().isEmpty());
    EXPECT_FALSE(p->btnExcluir->isEnabled());
    EXPECT_EQ(janela.rodape.trimmed(), u("Exclusão efetuada com êxito."));

    ui::teste::clicar(p->btnSair);
    // The exit button does no more here than call the context's sair, once; closing is left to the
    // host.
    EXPECT_EQ(saidas, 1);
}

// The head office is a company, so a copy to all gives three addresses, yet its delete buttons
// stay off after both a save and a load.
TEST_F(EnderecosPessoa, MatrizGravaEnderecosMasNuncaOsExclui)
{
    segurar(pessoas::kMatriz, false);
    preencher(1, kCampinas);
    gravar(1, true);
    EXPECT_EQ(enderecos(pessoas::kMatriz), 3);
    for (int i = 0; i < pessoas::kQuantidadeEnderecos; ++i) EXPECT_FALSE(grupo->painel(i)->btnExcluir->isEnabled()) << i;
    grupo->carregar();
    EXPECT_EQ(grupo->painel(1)->txtLogradouro->text(), u("Rua Barão de Jaguara"));
    for (int i = 0; i < pessoas::kQuantidadeEnderecos; ++i) EXPECT_FALSE(grupo->painel(i)->btnExcluir->isEnabled()) << i;
    // Calling the method directly passes by the disabled button, so the rule has to hold inside
    // excluir() as well. No message is queued for it.
    grupo->excluir(1); // even pressed by the program
    EXPECT_EQ(enderecos(pessoas::kMatriz), 3);
}

// Party id 0 has to stop the save by itself, since the buttons are on and the tab is completely
// filled.
TEST_F(EnderecosPessoa, NadaEGravadoSemPessoaCarregada)
{
    // A failed insert of the party leaves the buttons on but no party held.
    segurar(0, false);
    preencher(1, kCampinas);
    ui::teste::clicar(aba(1)->btnGravar); // no question, no row
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PessoaEndereco"), 0);
    EXPECT_TRUE(roteiro().avisos().isEmpty());
}

// Looks a postal code up in a small database made for the test and follows the result down to the
// district.
TEST_F(EnderecosPessoa, ConsultaDeCepPreencheLogradouroEACadeia)
{
    {
        // The inner block ends the life of this connection before the tab searches the same file.
        db::ParametrosConexao par;
        par.tipoAcesso = QStringLiteral("ACCESS");
        // The file is placed in the test database's own folder, where the search finds it under
        // this name.
        par.arquivo = base().pasta() + QStringLiteral("/Cep.MDB");
        par.criarSeAusente = true;
        auto cep = db::Conexao::abrir(par);
        cep->executar(QStringLiteral("CREATE TABLE Ceps (CEP8_LOG TEXT(8), TIPO_LOG TEXT(20), LOGRADOURO TEXT(100), "
                                     "COMPLE_LOG TEXT(100), BAIRRO TEXT(100), CIDADE TEXT(100), ESTADO TEXT(2))"));
        // The capitals differ from the seeded places on purpose: "SÉ", "SÃO PAULO" and "sp" must
        // still match "Sé", "São Paulo" and "SP".
        cep->executar(QStringLiteral("INSERT INTO Ceps VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {QStringLiteral("01001000"), u("Praça"), u("da Sé"), u("lado ímpar"), u("SÉ"), u("SÃO PAULO"),
                       QStringLiteral("sp")});
        cep->fechar();
    }
    segurar(kJuridica, false);
    PainelEndereco* p = aba(2);
    // Taken before the search, to show afterwards that the district was matched and not added a
    // second time.
    const long bairros = numero("SELECT COUNT(*) FROM Bairro");

    ui::teste::clicar(p->btnBuscarCep); // nothing typed yet
    EXPECT_EQ(janela.rodape.trimmed(), u("O campo \"CEP\" precisa ser informado."));
    EXPECT_TRUE(p->txtLogradouro->text().isEmpty());

    p->txtCep->definirTexto(QStringLiteral("01001000"));
    ui::teste::clicar(p->btnBuscarCep);
    // The street type and the name come from two columns and are joined with a space.
    EXPECT_EQ(p->txtLogradouro->text(), u("Praça da Sé"));
    EXPECT_EQ(p->txtComplemento->text(), u("lado ímpar"));
    EXPECT_EQ(p->cmbPais->texto(), QStringLiteral("Brasil"));
    EXPECT_EQ(p->cmbEstado->texto(), u("São Paulo"));
    EXPECT_EQ(p->cmbCidade->texto(), u("São Paulo"));
    // Id 200 is the Sé seeded under the city of São Paulo, so the match reached the existing row.
    EXPECT_EQ(p->cmbBairro->dadoSelecionado(), 200);
    EXPECT_EQ(p->lblUF->text(), QStringLiteral("SP"));
    // The area code follows from the city found, just as when the user chooses it by hand.
    EXPECT_EQ(p->lblDDDTelefone1->text(), QStringLiteral("11"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Bairro"), bairros); // found, not created
    EXPECT_TRUE(roteiro().avisos().isEmpty());
}

// Each of the four buttons beside the lists opens the register of its own kind of place, without
// blocking the address window.
TEST_F(EnderecosPessoa, CadastrosDeLocalidadesAbremAoLadoDaTela)
{
    // Registers the windows under the names the buttons ask for; the loop takes each name out
    // again after its check.
    ui::registrarJanelaComo<frmpais>(QStringLiteral("frmpais"));
    ui::registrarJanelaComo<frmestad>(QStringLiteral("frmestad"));
    ui::registrarJanelaComo<frmcidad>(QStringLiteral("frmcidad"));
    ui::registrarJanelaComo<frmbairr>(QStringLiteral("frmbairr"));
    segurar(kJuridica, false);
    PainelEndereco* p = aba(1);
    const std::pair<QPushButton*, const char*> botoes[] = {
        {p->btnPais, "frmpais"}, {p->btnEstado, "frmestad"}, {p->btnCidade, "frmcidad"}, {p->btnBairro, "frmbairr"}};
    for (const auto& [botao, nome] : botoes) {
        ui::teste::clicar(botao);
        ui::Formulario* f = ui::formularioPorNome(QLatin1String(nome));
        ASSERT_NE(f, nullptr) << nome;
        EXPECT_TRUE(f->isVisible()) << nome;
        // The user has to be able to go back to the address with the register still open, so a
        // modal window would fail here.
        EXPECT_FALSE(f->isModal()) << nome;
        ui::removerRegistroJanela(QLatin1String(nome));
    }
}

} // namespace
