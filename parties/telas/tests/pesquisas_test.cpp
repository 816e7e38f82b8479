#include "parties/telas/frmBCli.h"
#include "parties/telas/frmCoHis.h"
#include "parties/telas/frmConsultarCadastrosNet.h"
#include "parties/pessoa.h"
#include "schema/fixture/janela_teste.h"

#include "common/telas/checagens.h"
#include "common/globais.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/medidas.h"
#include "platform/ui/teste/tela.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QUrlQuery>

namespace {

class Pesquisas : public schema::teste::TesteJanela {
protected:
    long gravar(const QString& nome, const QString& cpf, QList<int> classes)
    {
        pessoas::DadosPessoa d;
        d.tipoPessoa = pessoas::kPessoaFisica;
        d.nome = nome;
        d.cpfCnpj = cpf;
        d.centroCustoID = 1;
        d.classes = classes;
        EXPECT_TRUE(pessoas::gravarPessoa(d, 1, false).ok);
        return d.pessoaID;
    }

    long estado(const char* uf) { return numero("SELECT EstadoID FROM Estado WHERE UF = ?", {QString::fromLatin1(uf)}); }

    void cidade(long id, const QString& nome, long estadoID)
    {
        conexao().executar("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, UnidadeOperacionalID) VALUES (?, ?, ?, 7)",
                           {qlonglong(id), nome, qlonglong(estadoID)});
    }
    void bairro(long id, const QString& nome, long cidadeID)
    {
        conexao().executar("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (?, ?, ?, 7)",
                           {qlonglong(id), nome, qlonglong(cidadeID)});
    }
    void endereco(long pessoa, int tipo, const QString& logradouro, long bairroID)
    {
        conexao().executar("INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, "
                           "BairroID, UnidadeOperacionalID) VALUES (?, ?, ?, ?, ?, 7)",
                           {qlonglong(++ultimoEndereco_), qlonglong(pessoa), tipo, logradouro, qlonglong(bairroID)});
    }
    // The client preferences: payment type and condition, seller, carrier.
    void preferencias(long pessoa, long tipo, long condicao, long vendedor, long transportador)
    {
        conexao().executar("UPDATE PessoaCliente SET TipoLancamentoID = ?, CondicaoPagamentoID = ?, VendedorID = ?, "
                           "TransportadorID = ? WHERE PessoaID = ?",
                           {qlonglong(tipo), qlonglong(condicao), qlonglong(vendedor), qlonglong(transportador),
                            qlonglong(pessoa)});
    }

    // Names of the parties found, without the final consumer and the units.
    QSet<QString> nomes(const pessoas::CriteriosPesquisa& c)
    {
        QSet<QString> r;
        for (const auto& p : pessoas::pesquisarPessoas(c))
            if (p.id > 0 && p.id != 7) r << p.nome;
        return r;
    }

    // Ana (client and supplier, married) lives in São Paulo and works in Rio; Bia
    // only works in São Paulo; the two Caios have no address.
    void cenario()
    {
        ana = gravar(QStringLiteral("ANA LIMA"), QStringLiteral("52998224725"), {1, 4});
        bia = gravar(QStringLiteral("BIA COSTA"), QStringLiteral("11144477735"), {1});
        gravar(QStringLiteral("CAIO_SOUZA"), QStringLiteral("39053344705"), {1});
        gravar(QStringLiteral("CAIOXSOUZA"), QStringLiteral("86288366757"), {1});
        sp = estado("SP");
        rj = estado("RJ");
        cidade(9001, QStringLiteral("Campinas"), sp);
        cidade(9002, QStringLiteral("Niterói"), rj);
        bairro(9101, QStringLiteral("Centro"), 9001);
        bairro(9102, QStringLiteral("Icaraí"), 9002);
        endereco(ana, 1, QStringLiteral("Rua A_1"), 9101);
        endereco(ana, 2, QStringLiteral("Avenida Rio"), 9102);
        endereco(bia, 2, QStringLiteral("Rua AX1"), 9101);
        conexao().executar("UPDATE Pessoa SET EstadoCivilID = 2, Observacao = '100% pago' WHERE PessoaID = ?",
                           {qlonglong(ana)});
        conexao().executar("UPDATE Pessoa SET EstadoCivilID = 1, Observacao = '1000 pago' WHERE PessoaID = ?",
                           {qlonglong(bia)});
        vera = gravar(QStringLiteral("VERA VENDAS"), QStringLiteral("27419364800"), {12});
        vitor = gravar(QStringLiteral("VITOR VENDAS"), QStringLiteral("12345678909"), {12});
        tito = gravar(QStringLiteral("TITO CARGAS"), QStringLiteral("98765432100"), {6});
        teo = gravar(QStringLiteral("TEO CARGAS"), QStringLiteral("11122233396"), {6});
        for (long v : {vera, vitor}) { // sellers are employees
            conexao().executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, 2)",
                               {qlonglong(v)});
            if (numero("SELECT COUNT(*) FROM PessoaFuncionario WHERE PessoaID = ?", {qlonglong(v)}) == 0)
                conexao().executar("INSERT INTO PessoaFuncionario (PessoaID, UnidadeOperacionalID, CentroCustoID) VALUES (?, 7, 1)",
                                   {qlonglong(v)});
        }
        preferencias(ana, 1, 1, vera, tito);
        preferencias(bia, 2, -1, vitor, teo);
    }

    long ana = 0, bia = 0, sp = 0, rj = 0, vera = 0, vitor = 0, tito = 0, teo = 0;

private:
    long ultimoEndereco_ = 9500;
};

TEST_F(Pesquisas, CadaFiltroAvancadoRestringeAListaAsPessoasCertas)
{
    cenario();
    const QSet<QString> todos{QStringLiteral("ANA LIMA"), QStringLiteral("BIA COSTA"), QStringLiteral("CAIO_SOUZA"),
                              QStringLiteral("CAIOXSOUZA")};
    const QSet<QString> soAna{QStringLiteral("ANA LIMA")}, soBia{QStringLiteral("BIA COSTA")};
    const QSet<QString> comEndereco{QStringLiteral("ANA LIMA"), QStringLiteral("BIA COSTA")};
    struct Caso {
        const char* nome;
        std::function<void(pessoas::CriteriosPesquisa&)> filtro;
        QSet<QString> esperado;
    } casos[] = {
        {"general data, no filter", [](auto&) {}, todos},
        {"marital status", [](auto& c) { c.atividade = 2; }, soAna},
        {"a state is not applied to general data", [&](auto& c) { c.estado = rj; }, todos},
        {"an address group without field: any address", [](auto& c) { c.grupo = 2; }, comEndereco},
        {"state", [&](auto& c) { c.grupo = 1, c.estado = rj; }, soAna},
        {"city", [](auto& c) { c.grupo = 3, c.cidade = 9001; }, comEndereco},
        {"district", [](auto& c) { c.grupo = 4, c.bairro = 9102; }, soAna},
        {"field of the home address only", [](auto& c) { c.grupo = 1, c.campo = 1, c.palavra = "Rua%"; }, soAna},
        {"field of the business address", [](auto& c) { c.grupo = 2, c.campo = 1, c.palavra = " Rua% "; }, soBia},
        {"'_' in a pattern is a letter", [](auto& c) { c.grupo = 2, c.campo = 1, c.palavra = "Rua A_1"; }, {}},
        {"'_' in a pattern matches itself", [](auto& c) { c.grupo = 1, c.campo = 1, c.palavra = "Rua A_%"; }, soAna},
        {"'_' in a name", [](auto& c) { c.campo = 3, c.palavra = "CAIO_S%"; }, {QStringLiteral("CAIO_SOUZA")}},
        {"a locality is not applied to preferences", [&](auto& c) { c.grupo = 5, c.estado = rj; }, todos},
        {"payment type", [](auto& c) { c.grupo = 5, c.tipoLancamento = 2; }, soBia},
        {"payment condition", [](auto& c) { c.grupo = 5, c.condicaoPagamento = 1; }, soAna},
        {"seller", [&](auto& c) { c.grupo = 5, c.vendedor = vitor; }, soBia},
        {"carrier", [&](auto& c) { c.grupo = 5, c.transportador = tito; }, soAna},
        {"notes begin with the text, '%' taken literally",
         [](auto& c) { c.grupo = 5, c.campo = 1, c.palavra = " 100% "; }, soAna},
        {"notes without a wildcard", [](auto& c) { c.grupo = 5, c.campo = 1, c.palavra = "100"; }, comEndereco},
        {"roles: suppliers only", [](auto& c) { c.classes = {4}; }, soAna},
    };
    for (const auto& k : casos) {
        pessoas::CriteriosPesquisa c;
        c.classes = {1};
        c.tipoPessoa = 1;
        k.filtro(c);
        EXPECT_EQ(nomes(c), k.esperado) << k.nome;
    }
}

TEST_F(Pesquisas, PessoasAchadasPorNomePadraoENumeroComSuasClasses)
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

TEST_F(Pesquisas, PainelAvancadoAbrePeloRotuloEAcendeSobOMouse)
{
    auto& f = ui::formulario<frmBCli>();
    ui::teste::mostrar(&f);
    auto altura = [&](QWidget* w) { return w->height(); };
    auto px = [&](int twips) { return ui::twipsParaPixelsY(twips, &f); };
    EXPECT_FALSE(f.buscaAvancadaAberta());
    EXPECT_EQ(f.lblBusca->text(), QStringLiteral("Abrir Busca Avançada >>>"));
    QTest::mouseClick(f.lblBusca, Qt::LeftButton);
    ui::teste::processarEventos();
    ASSERT_TRUE(f.buscaAvancadaAberta());
    EXPECT_EQ(f.lblBusca->text(), QStringLiteral("Fechar Busca Avançada <<<"));
    EXPECT_EQ(altura(f.fraBuscaAvancada), px(2655));
    EXPECT_EQ(altura(f.fraGrid), px(2595));
    EXPECT_EQ(altura(f.grdPessoa), px(2415));
    EXPECT_FALSE(f.fraBuscaAvancada->isFlat());
    EXPECT_TRUE(f.cmbEstado->isVisible());
    QTest::mouseClick(f.lblBusca, Qt::LeftButton);
    ui::teste::processarEventos();
    EXPECT_EQ(altura(f.fraBuscaAvancada), px(240));
    EXPECT_EQ(altura(f.fraGrid), px(5055));
    EXPECT_EQ(altura(f.grdPessoa), px(4875));
    EXPECT_TRUE(f.fraBuscaAvancada->isFlat());

    auto entrar = [](QWidget* w) {
        QEvent e(QEvent::Enter);
        QCoreApplication::sendEvent(w, &e);
    };
    for (QWidget* fora : std::initializer_list<QWidget*>{&f, f.grdPessoa, f.fraDados, f.fraPessoa, f.fraClasse,
                                                         f.fraLocalidade, f.fraPreferencias}) {
        entrar(f.lblBusca);
        EXPECT_TRUE(f.lblBusca->font().bold());
        EXPECT_EQ(gfCorRotulo(f.lblBusca), QColor(Qt::red));
        entrar(fora);
        EXPECT_FALSE(f.lblBusca->font().bold()) << fora->objectName().toStdString();
        EXPECT_EQ(gfCorRotulo(f.lblBusca), QColor(Qt::blue)) << fora->objectName().toStdString();
    }

    // "Limpar" closes the panel again.
    QTest::mouseClick(f.lblBusca, Qt::LeftButton);
    ui::teste::clicar(f.btnLimpar);
    EXPECT_FALSE(f.buscaAvancadaAberta());
}

TEST_F(Pesquisas, GrupoDeDadosHabilitaSeusFiltrosEAsListasDeLocalidadeSeSeguem)
{
    cenario();
    auto& f = ui::formulario<frmBCli>();
    ui::teste::mostrar(&f);
    QTest::mouseClick(f.lblBusca, Qt::LeftButton);
    struct Grupo {
        int opcao;
        bool atividade, localidade, preferencias;
        int campos;
    } grupos[] = {{1, false, true, false, 8}, {5, false, false, true, 1}, {0, true, false, false, 10}};
    for (const auto& g : grupos) {
        ui::teste::clicar(f.optDados[g.opcao]);
        EXPECT_EQ(f.cmbAtividade->isEnabled(), g.atividade) << g.opcao;
        for (QWidget* w : std::initializer_list<QWidget*>{f.cmbEstado, f.cmbCidade, f.cmbBairro})
            EXPECT_EQ(w->isEnabled(), g.localidade) << g.opcao;
        for (QWidget* w : std::initializer_list<QWidget*>{f.cmbTipoPagamento, f.cmbCondicoes, f.cmbVendedor,
                                                          f.cmbTransportador})
            EXPECT_EQ(w->isEnabled(), g.preferencias) << g.opcao;
        EXPECT_EQ(f.cmbCampoDados->quantidade(), g.campos);
        EXPECT_EQ(f.cmbCampoDados->tag().toLong(), 0);
    }

    // Marital states for natural persons.
    ui::teste::clicar(f.optFisica);
    EXPECT_EQ(f.lblAtividade->text(), QStringLiteral("Est. Civil"));
    ui::teste::escolher(f.cmbAtividade, 0);
    EXPECT_EQ(f.cmbAtividade->quantidade(), numero("SELECT COUNT(*) FROM EstadoCivil"));
    EXPECT_EQ(f.cmbAtividade->tag().toLong(), f.cmbAtividade->dadoItem(0));
    ui::teste::clicar(f.btnLimparAtividade);
    EXPECT_EQ(f.cmbAtividade->tag().toLong(), 0);

    // The typed text of a locality list is a plain prefix: '%' matches nothing.
    ui::teste::clicar(f.optDados[1]);
    f.cmbEstado->definirTexto(QStringLiteral("%"));
    f.cmbEstado->showPopup();
    f.cmbEstado->hidePopup();
    EXPECT_EQ(f.cmbEstado->quantidade(), 0);
    f.cmbEstado->definirTexto(QStringLiteral("Rio de J"));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbEstado, texto("SELECT Nome FROM Estado WHERE EstadoID = ?", {qlonglong(rj)})));
    EXPECT_EQ(f.cmbEstado->tag().toLong(), rj);
    ui::teste::escolher(f.cmbCidade, 0);
    EXPECT_EQ(f.cmbCidade->quantidade(), numero("SELECT COUNT(*) FROM Cidade WHERE EstadoID = ?", {qlonglong(rj)}));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbCidade, QStringLiteral("Niterói")));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbBairro, QStringLiteral("Icaraí")));
    EXPECT_EQ(f.cmbBairro->tag().toLong(), 9102);
    ui::teste::clicar(f.btnMontar);
    ASSERT_EQ(f.grdPessoa->linhas(), 2);
    EXPECT_EQ(f.grdPessoa->textoMatriz(1, 0).toLong(), ana);
    EXPECT_EQ(f.grdPessoa->textoMatriz(1, 1), QStringLiteral(" Cl, Fo")); // listed once for its two addresses

    // Choosing another state empties city and district; the state's clear button too.
    f.cmbEstado->showPopup();
    f.cmbEstado->hidePopup();
    EXPECT_EQ(f.cmbCidade->tag().toLong(), 0);
    EXPECT_EQ(f.cmbBairro->tag().toLong(), 0);
    ui::teste::clicar(f.btnLimparEstado);
    for (ui::Combo* c : {f.cmbEstado, f.cmbCidade, f.cmbBairro}) {
        EXPECT_EQ(c->tag().toLong(), 0);
        EXPECT_EQ(c->texto(), QString());
    }
    // Without a state the city list is not filled.
    f.cmbCidade->showPopup();
    f.cmbCidade->hidePopup();
    EXPECT_EQ(f.cmbCidade->quantidade(), 0);

    // Preferences: sellers are role 2; conditions only under a payment type.
    ui::teste::clicar(f.optDados[5]);
    f.cmbCondicoes->showPopup();
    f.cmbCondicoes->hidePopup();
    EXPECT_EQ(f.cmbCondicoes->quantidade(), 0);
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbVendedor, QStringLiteral("VITOR VENDAS")));
    EXPECT_EQ(f.cmbVendedor->quantidade(), 2);
    ui::teste::clicar(f.btnMontar);
    ASSERT_EQ(f.grdPessoa->linhas(), 2);
    EXPECT_EQ(f.grdPessoa->textoMatriz(1, 0).toLong(), bia);
}

TEST_F(Pesquisas, CadaChamadorDefineAsClassesERecebeAPessoaUmaVez)
{
    cenario();
    struct Caso {
        OrigemPesquisaPessoa origem;
        bool cliente, fornecedor, transportador, contato;                     // ticked
        bool clienteLivre, fornecedorLivre, transportadorLivre, contatoLivre; // enabled
        bool escolhe;
    } casos[] = {
        {OrigemPesquisaPessoa::LimiteCredito, true, false, false, false, true, false, false, false, true},
        {OrigemPesquisaPessoa::VinculoNFe, false, true, true, false, false, true, true, false, true},
        {OrigemPesquisaPessoa::Cadastro, true, false, false, false, true, true, true, true, false},
    };
    for (const auto& k : casos) {
        const int n = int(k.origem);
        glParametro1 = 55;
        gsParametro1.clear();
        roteiro().esperarModal(
            [&](QDialog& d) {
                auto& f = static_cast<frmBCli&>(d);
                ui::teste::mostrar(&f);
                EXPECT_EQ(glParametro1, 0) << n;
                auto conferir = [&](const char* quando) {
                    EXPECT_EQ(f.chkCliente->isChecked(), k.cliente) << n << quando;
                    EXPECT_EQ(f.chkFornecedor->isChecked(), k.fornecedor) << n << quando;
                    EXPECT_EQ(f.chkTransportador->isChecked(), k.transportador) << n << quando;
                    EXPECT_EQ(f.chkContato->isChecked(), k.contato) << n << quando;
                    EXPECT_EQ(f.chkCliente->isEnabled(), k.clienteLivre) << n << quando;
                    EXPECT_EQ(f.chkFornecedor->isEnabled(), k.fornecedorLivre) << n << quando;
                    EXPECT_EQ(f.chkTransportador->isEnabled(), k.transportadorLivre) << n << quando;
                    EXPECT_EQ(f.chkContato->isEnabled(), k.contatoLivre) << n << quando;
                };
                conferir(" opening");
                if (k.origem == OrigemPesquisaPessoa::LimiteCredito) {
                    f.chkCliente->setChecked(false);
                    ui::teste::clicar(f.btnLimpar); // ticks "Cliente" again, the others stay locked
                    conferir(" cleared");
                }
                ui::teste::clicar(f.optFisica);
                ui::teste::clicar(f.btnMontar);
                if (!k.escolhe) {
                    ui::teste::clicar(f.btnSair);
                    return 0;
                }
                for (int l = 1; l < f.grdPessoa->linhas(); ++l)
                    if (f.grdPessoa->textoMatriz(l, 0).toLong() == ana) {
                        ui::teste::clicarCelula(f.grdPessoa, l, 5, true); // the dialog unloads
                        return 0;
                    }
                ADD_FAILURE() << "party not listed for " << n;
                return 0;
            },
            QStringLiteral("frmBCli"));
        const long escolhida = gfPesquisarPessoa(k.origem);
        EXPECT_EQ(escolhida, k.escolhe ? ana : 0) << n;
        EXPECT_EQ(glParametro1, 0) << n;
        EXPECT_EQ(gsParametro1, k.escolhe ? QStringLiteral("CAD") : QString()) << n;
        ui::teste::processarEventos();
    }
}

TEST_F(Pesquisas, PesquisaVerificaODireitoDaPropriaTela)
{
    glGrupoUsuarioID = 99; // a group without the search screen
    roteiro().esperarMensagemContendo(QStringLiteral("Acesso não permitido à tela "));
    auto& f = ui::formulario<frmBCli>();
    ui::teste::mostrar(&f);
    ui::teste::processarEventos();
    EXPECT_EQ(ui::formularioCarregado<frmBCli>(), nullptr);
}

TEST_F(Pesquisas, EscolhaDeTextoPadraoDevolveOTextoClicado)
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

TEST_F(Pesquisas, PaginasDeCadastroPublicoAbremNoNavegadorComONumero)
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
