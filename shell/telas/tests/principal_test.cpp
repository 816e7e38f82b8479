// The main window: what its load shows, the unit change and the minute timer.
#include "shell/telas/tests/apoio_shell.h"
#include "common/versao.h"

#include "platform/ui/aparencia.h"
#include "platform/ui/combo.h"
#include "platform/ui/teste/tela.h"
#include "shell/menus.h"
#include "platform/ui/dialogos_roteiro.h"
#include "platform/ui/servicos.h"
#include "platform/ui/janelas.h"
#include "schema/fixture/exemplos_teste.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QSet>
#include <QTest>

using shell::teste::TesteShell;
using ui::Resposta;

namespace {

class Filha : public ui::Formulario {
public:
    explicit Filha(const QString& nome, const QString& legenda = {})
    {
        setObjectName(nome);
        setWindowTitle(legenda.isEmpty() ? nome : legenda);
    }
};

class Principal : public TesteShell {
protected:
    void SetUp() override
    {
        TesteShell::SetUp();
        definirHoje(QDate(2011, 6, 15), QTime(23, 59));
        gdtDataTrabalho = QDate(2011, 6, 15);
        executar("UPDATE Configuracao SET DataJornada = ?, DataProcessamento = ?, FlagProcessando = 0, "
                 "ApresentarTipoEmpresaID = 0",
                 {"2011-06-15", "2011-06-15"});
        executar("UPDATE PessoaUsuario SET ApresentarConfiguracaoNivelExp = 0");
        gsTituloSistema = "Pravon Financeiro";
    }

    frmMDI& abrir(int tipoEmpresa, bool unificada)
    {
        executar("UPDATE Configuracao SET NotaFiscalUnificada = ?", {unificada});
        giTipoEmpresaID = tipoEmpresa;
        return frmMDI::instancia();
    }
};

TEST_F(Principal, AtividadesEEstiloDeNotaDecidemOsMenus)
{
    struct Caso {
        int tipo;
        bool unificada;
        const char* painel;
        std::vector<const char*> visiveis;
        std::vector<const char*> ocultos;
        std::vector<int> botoesOcultos;
    };
    const Caso casos[] = {
        {13, true, " Indústria e Serviço ", {"mnuVendaPrestacao", "mnuPedidoVendaPrestacao", "mnuOrcamentoVendaPrestacao", "mnuRelVendaPrestacao", "mnuOrdemServico", "mnuClassificacao"}, {"mnuMovSaida", "mnuPrestacaoServico", "mnuRelatorioVendas", "mnuFrenteCaixa"}, {5, 6}},
        {3, false, " Serviço ", {"mnuPrestacaoServico", "mnuPedidoServico", "mnuOrcamentoServico", "mnuRelPrestacao", "mnuOrdemServico"}, {"mnuMovSaida", "mnuVendaPrestacao", "mnuRelatorioVendas", "mnuRankProd", "mnuMargemLucro", "mnuClassificacao", "mnuRelIndustrial"}, {5, 7, 11, 13}},
        {4, false, " Venda Balcão ", {"mnuRelatorioVendas", "mnuFrenteCaixa"}, {"mnuMovSaida", "mnuServico"}, {5, 9, 10}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        frmMDI& m = abrir(c.tipo, c.unificada);
        EXPECT_EQ(m.textoPainel(2), QString::fromUtf8(c.painel));
        for (const char* n : c.visiveis)
            EXPECT_TRUE(m.menuVisivel(QString::fromUtf8(n))) << n;
        for (const char* n : c.ocultos)
            EXPECT_FALSE(m.menuVisivel(QString::fromUtf8(n))) << n;
        for (int b : c.botoesOcultos)
            EXPECT_FALSE(m.botaoVisivel(b)) << b;
        delete &m;
    }
}

TEST_F(Principal, CargaMostraUsuarioDataVersaoEUnidade)
{
    frmMDI& m = abrir(123, false);
    EXPECT_EQ(m.windowTitle(), "Telvarin - Vantorel Pravon Financeiro - Versão " + gfTextoVersao(kVersaoProgramaBD));
    EXPECT_EQ(m.textoPainel(1), " ");
    EXPECT_EQ(m.textoPainel(3), " " + gsUsuario + " ");
    EXPECT_EQ(m.textoPainel(4), " 15/06/2011 - 23:59 ");
    EXPECT_EQ(m.dicaPainel(4), " quarta-feira, 15 de junho de 2011 ");
    EXPECT_EQ(m.menu("mnuSobre")->text(), "Sobre o Vantorel Pravon Financeiro");
    EXPECT_EQ(m.cmbUnidade->dadoSelecionado(), 7);
    EXPECT_EQ(ui::servicos().unidadeAtual(), 7);
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(glTelaID, 0);
    // Administrator entries are on for group 1, but without their windows they stay off.
    EXPECT_FALSE(m.menu("mnuUsuarios")->isEnabled());
    ui::registrarJanela("frmUsuar", []() -> ui::Formulario& { static Filha* f = nullptr; if (!f) f = new Filha("frmUsuar"); return *f; });
    ui::servicos().habilitarMenu("mnuCliente", true); // any change refreshes the entries
    EXPECT_TRUE(m.menu("mnuUsuarios")->isEnabled());
    ui::removerRegistroJanela("frmUsuar");
}

TEST_F(Principal, MenusDoTopoAbremComAlt)
{
    frmMDI& m = abrir(123, false);
    QSet<QChar> letras;
    for (const menus::EntradaMenu& e : menus::entradas()) {
        if (e.nivel != 1)
            continue;
        SCOPED_TRACE(e.nome);
        const QString texto = m.menu(QString::fromUtf8(e.nome))->text();
        EXPECT_EQ(texto.count(QLatin1Char('&')), 1);
        EXPECT_EQ(QString(texto).remove(QLatin1Char('&')), QString::fromUtf8(e.legenda)); // the caption is kept
        const QKeySequence atalho = QKeySequence::mnemonic(texto);
        ASSERT_FALSE(atalho.isEmpty());
        EXPECT_FALSE(letras.contains(QChar(atalho[0].key()))) << "letra repetida";
        letras.insert(QChar(atalho[0].key()));
    }
    EXPECT_TRUE(letras.contains(QLatin1Char('C')));

    // Alt+C opens "Cadastros".
    auto* cadastros = m.findChild<QMenu*>(QStringLiteral("mnuCadastros"));
    ASSERT_NE(cadastros, nullptr);
    m.activateWindow();
    QApplication::setActiveWindow(&m);
    ui::teste::processarEventos();
    QTest::keyClick(&m, Qt::Key_C, Qt::AltModifier);
    ui::teste::processarEventos();
    EXPECT_TRUE(cadastros->isVisible());
    cadastros->hide();
}

TEST_F(Principal, BarraComIconesDoTema)
{
    frmMDI& m = abrir(123, false);
    for (const menus::BotaoBarra& b : menus::botoesBarra()) {
        if (b.separador)
            continue;
        SCOPED_TRACE(b.chave);
        const QString nome = QString::fromLatin1(frmMDI::iconeBotao(QString::fromLatin1(b.chave)));
        ASSERT_FALSE(nome.isEmpty());
        // The program ships its own copy of each, for desktops whose theme lacks it.
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/icones/") + nome + QStringLiteral(".png")));
        const QIcon icone = m.botao(b.numero)->icon();
        EXPECT_FALSE(icone.pixmap(24, 24).isNull());
        EXPECT_EQ(icone.pixmap(24, 24).toImage(), ui::iconeTema(nome).pixmap(24, 24).toImage());
    }
}

TEST_F(Principal, OutrosGruposNaoTemAsEntradasDoAdministrador)
{
    executar("INSERT INTO GrupoUsuario (GrupoUsuarioID, Descricao) VALUES (5, 'Vendas')");
    executar("INSERT INTO Unidade_GrupoUsuario (PessoaID, GrupoUsuarioID, Padrao) VALUES (7, 5, 1)");
    glGrupoUsuarioID = 5;
    ui::registrarJanela("frmUsuar", []() -> ui::Formulario& { static Filha* f = nullptr; if (!f) f = new Filha("frmUsuar"); return *f; });
    frmMDI& m = abrir(2, false);
    EXPECT_FALSE(m.menu("mnuUsuarios")->isEnabled());
    ui::removerRegistroJanela("frmUsuar");
}

TEST_F(Principal, TrocaDeUnidadeFechaAsJanelasAteAConfiguracaoDaUnidade)
{
    schema::teste::inserirPessoa(*goConexao, {.id = -2,
                                              .nome = QStringLiteral("Filial"),
                                              .cpfCnpj = QStringLiteral("99999999000199")});
    frmMDI& m = abrir(2, false);
    ASSERT_EQ(m.cmbUnidade->quantidade(), 2);
    auto abrirFilha = [](const char* nome, const char* legenda) {
        auto* f = new Filha(nome, QString::fromUtf8(legenda));
        ui::detalhe::registrarFormulario(std::type_index(typeid(Filha)), f);
        f->carregar();
        f->mostrar();
        return QPointer<ui::Formulario>(f);
    };
    struct Caso {
        std::vector<std::pair<const char*, const char*>> abertas; // in load order
        std::vector<bool> ficam;
    };
    const Caso casos[] = {
        {{{"frmVenda", "Vendas"}, {"frmRelVe", "Relatório de Vendas"}}, {false, false}},
        {{{"frmBanco", "Bancos"},
          {"frmcli", "Configuração dos Dados da Empresa (Unidade Operacional)"},
          {"frmRelVe", "Relatório de Vendas"}},
         {true, true, false}},
    };
    for (const Caso& c : casos) {
        std::vector<QPointer<ui::Formulario>> janelas;
        QStringList fechadas;
        for (const auto& [nome, legenda] : c.abertas) {
            janelas.push_back(abrirFilha(nome, legenda));
            QObject::connect(janelas.back(), &ui::Formulario::descarregado, [&fechadas, n = QString(nome)] { fechadas << n; });
        }
        m.cmbUnidade->definirIndice(m.cmbUnidade->indice() == 0 ? 1 : 0);
        ui::teste::processarEventos();
        for (size_t i = 0; i < janelas.size(); ++i)
            EXPECT_EQ(!janelas[i].isNull() && janelas[i]->carregado(), c.ficam[i]) << c.abertas[i].first;
        if (c.abertas.size() == 2) {
            EXPECT_EQ(fechadas, (QStringList{"frmRelVe", "frmVenda"})); // newest first
        }
        for (auto& j : janelas)
            if (j)
                j->descarregar();
        ui::teste::processarEventos();
    }
    EXPECT_TRUE(m.isVisible());
}

TEST_F(Principal, RelogioDepoisDaMeiaNoitePerguntaONovoDiaUmaVez)
{
    frmMDI& m = abrir(2, false);
    m.msAtualizarRelogio(); // same day: nothing asked
    EXPECT_TRUE(roteiro().avisos().isEmpty());

    definirHoje(QDate(2011, 6, 16), QTime(0, 0, 30));
    roteiro().esperarMensagemContendo("Você confirma que hoje é quinta-feira, 16 de junho de 2011 ?", Resposta::Sim);
    m.msAtualizarRelogio();
    EXPECT_EQ(gdtDataTrabalho, QDate(2011, 6, 16));
    EXPECT_EQ(celula("SELECT DataJornada FROM Configuracao").toDate(), QDate(2011, 6, 16));
    EXPECT_EQ(m.textoPainel(4), " 16/06/2011 - 00:00 ");
    m.msAtualizarRelogio(); // the day is settled: no second question
    EXPECT_EQ(roteiro().avisos().size(), 1);

    // Another workstation already moved the day: taken without a question.
    definirHoje(QDate(2011, 6, 17), QTime(0, 1));
    executar("UPDATE Configuracao SET DataJornada = ?", {"2011-06-17"});
    m.msAtualizarRelogio();
    EXPECT_EQ(gdtDataTrabalho, QDate(2011, 6, 17));
    EXPECT_EQ(roteiro().avisos().size(), 1);
}

TEST_F(Principal, EncerrarFechaAConexao)
{
    frmMDI& m = abrir(2, false);
    EXPECT_THROW(m.msEncerrar(), FimDoPrograma);
    EXPECT_FALSE(goConexao->aberta());
}

TEST_F(Principal, JanelaFilhaDesabilitaEntradasEBotoesPeloNome)
{
    ui::registrarJanela("frmVenda", []() -> ui::Formulario& { static Filha* f = nullptr; if (!f) f = new Filha("frmVenda"); return *f; });
    frmMDI& m = abrir(2, false);
    EXPECT_TRUE(m.menuHabilitado("mnuMovSaida"));
    EXPECT_TRUE(m.botaoHabilitado(5));
    ui::servicos().habilitarMenu("mnuMovSaida", false);
    ui::servicos().habilitarBotao(5, false);
    EXPECT_FALSE(m.menuHabilitado("mnuMovSaida"));
    EXPECT_FALSE(m.botaoHabilitado(5));
    ui::servicos().definirTextoRodape(" Gravação efetuada com êxito.");
    EXPECT_EQ(m.textoPainel(1), " Gravação efetuada com êxito.");
    ui::removerRegistroJanela("frmVenda");
}

} // namespace
