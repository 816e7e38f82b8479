// A window's handler that meets an error the program treats as its end (a database another
// workstation holds) stops there: the control that called it finishes its own update, the other
// slots of the signal that reached it still run, and the error is treated once.
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/tratadores.h"
#include "platform/ui/teste/tela.h"

#include <QDialog>
#include <QRadioButton>
#include <QVBoxLayout>
#include <stdexcept>

using namespace ui;

namespace {

// Stands for the database's error: the treatment takes it, any other error goes on.
struct BancoOcupado : std::runtime_error {
    BancoOcupado() : std::runtime_error("database is locked") {}
};

class Tratadores : public teste::TesteTela {
protected:
    void SetUp() override
    {
        TesteTela::SetUp();
        anterior_ = definirTratamentoDeErro([this](const std::exception& e) {
            if (!dynamic_cast<const BancoOcupado*>(&e)) return false;
            ++tratados;
            return true;
        });
    }
    void TearDown() override
    {
        definirTratamentoDeErro(anterior_);
        TesteTela::TearDown();
    }
    // What the user or the program does; an error that passed the controls is counted.
    void agir(const std::function<void()>& acao)
    {
        try {
            acao();
        } catch (const BancoOcupado&) {
            ++escaparam;
        }
    }
    int tratados = 0;
    int escaparam = 0;

private:
    TratamentoDeErro anterior_;
};

} // namespace

TEST_F(Tratadores, ErroNumTratadorNaoPulaOsOutrosSlotsNemDeixaOControlePelaMetade)
{
    QDialog janela;
    auto* l = new QVBoxLayout(&janela);
    auto* cidade = new Combo(&janela, false);
    auto* grade = new Grade(&janela);
    auto* capital = new QRadioButton(QStringLiteral("Capital"), &janela);
    auto* interior = new QRadioButton(QStringLiteral("Interior"), &janela);
    for (QWidget* w : std::initializer_list<QWidget*>{cidade, grade, capital, interior}) l->addWidget(w);
    GrupoOpcoes regiao;
    regiao.adicionar(1, capital);
    regiao.adicionar(2, interior);
    cidade->adicionarItem(QStringLiteral("São Paulo"), 1);
    cidade->adicionarItem(QStringLiteral("Goiânia"), 2);
    grade->definirColunas(2);
    grade->definirLinhas(3);
    grade->definirTextoMatriz(1, 1, QStringLiteral("São Paulo"));
    grade->definirTextoMatriz(2, 1, QStringLiteral("Goiânia"));
    regiao.marcar(1);

    // Each control's handler fails as a read of a locked database does.
    QObject::connect(cidade, &Combo::clique, [] { throw BancoOcupado(); });
    QObject::connect(grade, &Grade::clique, [] { throw BancoOcupado(); });
    QObject::connect(&regiao, &GrupoOpcoes::clique, [](int) { throw BancoOcupado(); });
    // What else the window hangs on the same controls.
    QStringList vistos;
    QObject::connect(cidade, &QComboBox::currentTextChanged, [&](const QString& t) { vistos << t; });
    QObject::connect(grade, &Grade::celulaClicada, [&](int linha, int) { vistos << grade->textoMatriz(linha + 1, 1); });
    QObject::connect(interior, &QRadioButton::clicked, [&] { vistos << interior->text(); });
    teste::mostrar(&janela);

    agir([&] { cidade->definirIndice(1); });
    agir([&] { teste::clicarCelula(grade, 2, 1); });
    agir([&] { teste::clicar(interior); });

    EXPECT_EQ(escaparam, 0);
    EXPECT_EQ(tratados, 3);
    EXPECT_EQ(vistos, (QStringList{"Goiânia", "Goiânia", "Interior"}));
    EXPECT_EQ(cidade->texto(), QStringLiteral("Goiânia"));
    EXPECT_EQ(regiao.indiceMarcado(), 2);
    EXPECT_FALSE(capital->isChecked());
}
