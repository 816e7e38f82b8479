// Every window the menus open, opened on the test database and closed again: a
// window that cannot even load, or that asks something while loading, fails here.
#include "app/janelas_programa.h"
#include "common/globais.h"
#include "platform/ui/janelas.h"
#include "schema/fixture/janela_teste.h"
#include "shell/inicializacao.h"
#include "shell/telas/ganchos_programa.h"
#include "shell/parametros_empresa.h"

#include <QPointer>
#include <functional>
#include <vector>

namespace {

// What is checked on each window while it is open. A new check is one more row.
struct Verificacao {
    const char* descricao;
    std::function<void(const QString& nome, ui::Formulario& janela)> verificar;
};

const std::vector<Verificacao>& verificacoes()
{
    static const std::vector<Verificacao> lista = {
        {"carrega e aparece",
         [](const QString&, ui::Formulario& j) {
             EXPECT_TRUE(j.carregado());
             EXPECT_TRUE(j.moldura()->isVisible());
         }},
        {"tem o nome com que foi registrada",
         [](const QString& nome, ui::Formulario& j) { EXPECT_EQ(j.objectName(), nome); }},
    };
    return lista;
}

// What a window asks by design while it opens or closes.
struct Pergunta {
    const char* janela;
    const char* trecho;
};
const Pergunta kPerguntasPrevistas[] = {
    {"frmConfi", "será reiniciado."}, // the company parameters restart the program
};

// Windows that serve several screens, one Tela row per mode.
const QStringList kVariosModos = {QStringLiteral("frmcli"), QStringLiteral("frmGerenciadorContas"),
                                  QStringLiteral("frmCLanca"), QStringLiteral("frmCBLan")};

class TodasAsJanelas : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        gfInstalarGanchosPrograma();
        gfRegistrarJanelasPrograma();
        gfDefinirReinicio([this] { ++reinicios_; });
    }
    void TearDown() override
    {
        gfDefinirReinicio(nullptr);
        for (const QString& nome : ui::janelasRegistradas())
            ui::removerRegistroJanela(nome);
        TesteJanela::TearDown();
    }
    int reinicios_ = 0;
};

TEST_F(TodasAsJanelas, CadaJanelaAbreEFechaSemPerguntarNada)
{
    const QStringList nomes = ui::janelasRegistradas();
    ASSERT_FALSE(nomes.isEmpty());
    for (const QString& nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        for (const Pergunta& p : kPerguntasPrevistas)
            if (nome == QLatin1String(p.janela))
                roteiro().esperarMensagemContendo(QString::fromUtf8(p.trecho));
        ui::Formulario* janela = ui::criarJanela(nome);
        ASSERT_NE(janela, nullptr);
        QPointer<ui::Formulario> viva(janela);
        ui::teste::mostrar(janela);
        ASSERT_TRUE(viva) << "a janela se fechou ao abrir";
        for (const Verificacao& v : verificacoes()) {
            SCOPED_TRACE(v.descricao);
            v.verificar(nome, *janela);
        }
        EXPECT_TRUE(janela->descarregar(ui::MotivoDescarga::Codigo));
        ui::teste::processarEventos();
        EXPECT_FALSE(viva) << "a janela ficou carregada";
        EXPECT_EQ(roteiro().pendentes(), 0);
    }
}

TEST_F(TodasAsJanelas, TelaDeCadaJanelaLevaONomeDela)
{
    for (const QString& nome : ui::janelasRegistradas()) {
        SCOPED_TRACE(nome.toStdString());
        ui::Formulario* janela = ui::criarJanela(nome);
        ASSERT_NE(janela, nullptr);
        const long tela = janela->telaAcesso();
        if (tela == ui::kSemTela)
            continue;
        const long comONome = numero(QStringLiteral("SELECT COUNT(*) FROM Tela WHERE NomeForm = ?"), {nome});
        if (tela == ui::kTelaPeloNome) {
            EXPECT_LE(comONome, 1);
            continue;
        }
        EXPECT_EQ(texto(QStringLiteral("SELECT NomeForm FROM Tela WHERE TelaID = ?"), {qlonglong(tela)}).toLower(),
                  nome.toLower());
        // A window with one screen checks by number what the check by its name would find.
        if (!kVariosModos.contains(nome)) {
            EXPECT_EQ(comONome, 1);
        }
    }
}

} // namespace
