#include "platform/ui/caixamascara.h"
#include "platform/ui/teste/tela.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace ui;
using ui::teste::TesteTela;

class CaixaMascaraTeste : public TesteTela {};

TEST_F(CaixaMascaraTeste, CaixaVaziaMostraAMascara)
{
    struct Caso {
        const char* mascara;
        const char* vazio;
    };
    const Caso casos[] = {
        {mascara::Data, "__/__/____"},
        {mascara::Hora, "__:__"},
        {mascara::HoraSegundos, "__:__:__"},
        {mascara::MesAno, "__/____"},
        {mascara::Cep, "_____-___"},
        {mascara::Cpf, "___.___.___-__"},
        {mascara::Cnpj, "__.___.___/____-__"},
        {mascara::Ncm, "____.__.__"},
        {mascara::ChaveAcesso, "____.____.____.____.____.____.____.____.____.____.____"},
        {"###._____.__.#", "___._____.__._"},
        {"##:## às ##:##", "__:__ às __:__"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mascara);
        CaixaMascara caixa(QString::fromUtf8(c.mascara));
        EXPECT_EQ(caixa.texto(), QString::fromUtf8(c.vazio));
        EXPECT_EQ(caixa.textoVazio(), QString::fromUtf8(c.vazio));
        EXPECT_TRUE(caixa.vazia());
        EXPECT_EQ(caixa.textoSemMascara(), "");
    }
}

TEST_F(CaixaMascaraTeste, TextoDefinidoLidoEEsvaziado)
{
    struct Caso {
        const char* mascara;
        const char* entrada;
        const char* texto;
        const char* semMascara;
    };
    const Caso casos[] = {
        {mascara::Data, "10/05/2014", "10/05/2014", "10052014"},
        {mascara::Data, "10052014", "10/05/2014", "10052014"},
        {mascara::Data, "__/__/____", "__/__/____", ""},
        {mascara::Data, "", "__/__/____", ""},
        {mascara::Hora, "08:30", "08:30", "0830"},
        {mascara::Cep, "01310-100", "01310-100", "01310100"},
        {mascara::Cnpj, "11222333000181", "11.222.333/0001-81", "11222333000181"},
        {mascara::ChaveAcesso, "35140111222333000181550010000000011000000010",
         "3514.0111.2223.3300.0181.5500.1000.0000.0110.0000.0010", "35140111222333000181550010000000011000000010"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.mascara) + " <- " + c.entrada);
        CaixaMascara caixa(QString::fromUtf8(c.mascara));
        caixa.definirTexto(QString::fromUtf8(c.entrada));
        EXPECT_EQ(caixa.texto(), QString::fromUtf8(c.texto));
        EXPECT_EQ(caixa.textoSemMascara(), QString::fromUtf8(c.semMascara));
    }
}

TEST_F(CaixaMascaraTeste, DigitacaoPreencheOsLugaresEmOrdem)
{
    QDialog janela;
    auto* data = new CaixaMascara(mascara::Data, &janela);
    auto* cest = new CaixaMascara("99.999.99", &janela);
    cest->definirCaracterePrompt(QLatin1Char(' '));
    auto* l = new QVBoxLayout(&janela);
    l->addWidget(data);
    l->addWidget(cest);
    teste::mostrar(&janela);

    teste::digitar(data, "3102");
    EXPECT_EQ(data->texto(), "31/02/____");
    EXPECT_FALSE(data->vazia());
    teste::digitar(data, "2014");
    EXPECT_EQ(data->texto(), "31/02/2014");

    EXPECT_EQ(cest->texto(), "  .   .  ");
    teste::digitar(cest, "1234567");
    EXPECT_EQ(cest->texto(), "12.345.67");
    EXPECT_EQ(cest->textoSemMascara(), "1234567");
}

TEST_F(CaixaMascaraTeste, FocoDadoPeloProgramaPoeOCursorNoPrimeiroLugarVazio)
{
    const struct {
        const char* mascara;
        const char* antes; // already typed
        const char* digitado;
        const char* esperado;
    } casos[] = {
        {mascara::Cpf, "", "52998224725", "529.982.247-25"},
        {mascara::Data, "", "31122024", "31/12/2024"},
        {mascara::Data, "3112", "2024", "31/12/2024"},
        {mascara::Cep, "74", "000000", "74000-000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.mascara) + " " + c.antes);
        QDialog janela;
        auto* caixa = new CaixaMascara(QString::fromUtf8(c.mascara), &janela);
        auto* outra = new QLineEdit(&janela);
        auto* l = new QVBoxLayout(&janela);
        l->addWidget(caixa);
        l->addWidget(outra);
        teste::mostrar(&janela);
        caixa->definirTexto(QString::fromUtf8(c.antes));
        // A click at the box's right end left the cursor past its last place.
        caixa->setCursorPosition(int(caixa->texto().size()));
        teste::focar(outra);
        caixa->setFocus(); // as a failed check gives it back
        teste::processarEventos();
        ASSERT_TRUE(caixa->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.digitado));
        EXPECT_EQ(caixa->texto(), QString::fromUtf8(c.esperado));
    }
}

// A click anywhere in a box: digits typed with nothing before the cursor start at the first place;
// a click after typed places goes on from where it stands.
TEST_F(CaixaMascaraTeste, DigitosDepoisDeUmCliqueNoMeioDaCaixa)
{
    const struct {
        const char* mascara;
        const char* antes;
        int clique; // display position clicked
        const char* digitado;
        const char* esperado;
    } casos[] = {
        {mascara::Data, "", 4, "17122026", "17/12/2026"},  {mascara::Data, "", 10, "17122026", "17/12/2026"},
        {mascara::Cep, "", 6, "74000000", "74000-000"},    {mascara::Data, "1712", 6, "2026", "17/12/2026"},
        {mascara::Data, "17122025", 9, "6", "17/12/2026"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.mascara) + " " + c.antes + " @" + std::to_string(c.clique));
        QDialog janela;
        auto* caixa = new CaixaMascara(QString::fromUtf8(c.mascara), &janela);
        auto* outra = new QLineEdit(&janela);
        auto* l = new QVBoxLayout(&janela);
        l->addWidget(caixa);
        l->addWidget(outra);
        teste::mostrar(&janela);
        caixa->definirTexto(QString::fromUtf8(c.antes));
        teste::focar(outra);
        const int y = caixa->height() / 2;
        int x = 0;
        while (x < caixa->width() && caixa->cursorPositionAt(QPoint(x, y)) < c.clique) ++x;
        QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(x, y));
        ASSERT_EQ(caixa->cursorPosition(), c.clique);
        ASSERT_TRUE(caixa->hasFocus());
        QTest::keyClicks(caixa, QString::fromUtf8(c.digitado));
        EXPECT_EQ(caixa->texto(), QString::fromUtf8(c.esperado));
    }
}

// Squeezed by a crowded row, a date box still shows the whole date.
TEST_F(CaixaMascaraTeste, LinhaApertadaNaoCortaAData)
{
    QWidget linha;
    auto* l = new QHBoxLayout(&linha);
    auto* data = new CaixaMascara(QString::fromLatin1(mascara::Data), &linha);
    data->definirTexto(QStringLiteral("15/12/2026"));
    l->addWidget(data);
    for (int i = 0; i < 12; ++i) l->addWidget(new QLineEdit(&linha));
    linha.resize(300, 40);
    linha.show();
    QApplication::processEvents();
    EXPECT_GE(data->width(), data->fontMetrics().horizontalAdvance(QStringLiteral("15/12/2026")));
    EXPECT_GE(data->minimumSizeHint().width(), data->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")));
}

TEST_F(CaixaMascaraTeste, SemMascaraEhTextoSimplesComFormatoAoSair)
{
    CaixaMascara::definirFormatador(
        [](const QString& t, const QString& f) { return QStringLiteral("[%1|%2]").arg(t, f); });
    QDialog janela;
    auto* valor = new CaixaMascara(&janela);
    auto* outro = new CaixaMascara(&janela);
    auto* l = new QVBoxLayout(&janela);
    l->addWidget(valor);
    l->addWidget(outro);
    valor->definirFormato("###,##0.00");
    teste::mostrar(&janela);

    EXPECT_EQ(valor->texto(), "");
    teste::digitar(valor, "12,5");
    EXPECT_EQ(valor->texto(), "12,5"); // raw while it has the focus
    teste::focar(outro);
    EXPECT_EQ(valor->texto(), "[12,5|###,##0.00]");
    CaixaMascara::definirFormatador({});
}
