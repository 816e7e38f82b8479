#include "common/telas/conversores.h"
#include "common/globais.h"
#include "common/literais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/teste/roteiro.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class Conversores : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::teste::garantirAplicacao();
        gfRestaurarGlobais();
        gsUsuario = QStringLiteral("ana");
    }
    void TearDown() override { gfRestaurarGlobais(); }
};

TEST_F(Conversores, ParaOBanco)
{
    QLineEdit texto;
    const struct {
        const char* digitado;
        const char* literal;
    } textos[] = {
        {"  O'Brien ", "'O''Brien'"},
        {"   ", "NULL"},
        {"", "NULL"},
        {"abc", "'abc'"},
    };
    for (const auto& c : textos) {
        texto.setText(u(c.digitado));
        QString s;
        EXPECT_TRUE(gfTratarDadoBDEnvio(s, &texto));
        EXPECT_EQ(s, u(c.literal)) << c.digitado;
    }

    QCheckBox marca;
    QString s;
    marca.setTristate(true);
    const struct {
        Qt::CheckState estado;
        const char* literal;
    } marcas[] = {
        {Qt::Unchecked, "FALSE"},
        {Qt::Checked, "TRUE"},
        {Qt::PartiallyChecked, "TRUE"},
    };
    for (const auto& c : marcas) {
        marca.setCheckState(c.estado);
        EXPECT_TRUE(gfTratarDadoBDEnvio(s, &marca));
        EXPECT_EQ(s, u(c.literal));
    }

    ui::CaixaMascara numero;
    const struct {
        const char* digitado;
        const char* literal;
    } numeros[] = {
        {"1.234,56", "1234.56"},
        {"", "0"},
        {"  ", "0"},
        {"-12,5", "-12.5"},
        {"7", "7"},
        {"1; DELETE FROM Pessoa", "ValorNaoNumerico()"},
        {"1,2,3", "ValorNaoNumerico()"},
    };
    for (const auto& c : numeros) {
        numero.setText(u(c.digitado));
        EXPECT_TRUE(gfTratarDadoBDEnvio(s, &numero));
        EXPECT_EQ(s, u(c.literal)) << c.digitado;
    }

    QPushButton botao;
    s = QStringLiteral("intacto");
    EXPECT_TRUE(gfTratarDadoBDEnvio(s, &botao));
    EXPECT_EQ(s, "intacto");
}

TEST_F(Conversores, DoBanco)
{
    QLineEdit texto;
    texto.setText(QStringLiteral("velho"));
    EXPECT_TRUE(gfTratarDadoBDRetorno(db::Valor(), &texto));
    EXPECT_EQ(texto.text(), "");
    EXPECT_TRUE(gfTratarDadoBDRetorno(db::Valor(QVariant(QStringLiteral("Rua A"))), &texto));
    EXPECT_EQ(texto.text(), "Rua A");
    EXPECT_TRUE(gfTratarDadoBDRetorno(db::Valor(QVariant(12.5)), &texto));
    EXPECT_EQ(texto.text(), "12,5");

    QCheckBox marca;
    EXPECT_TRUE(gfTratarDadoBDRetorno(db::Valor(QVariant(-1)), &marca));
    EXPECT_TRUE(marca.isChecked());
    EXPECT_TRUE(gfTratarDadoBDRetorno(db::Valor(QVariant(0)), &marca));
    EXPECT_FALSE(marca.isChecked());
    EXPECT_TRUE(gfTratarDadoBDRetorno(db::Valor(), &marca));
    EXPECT_FALSE(marca.isChecked());

    ui::CaixaMascara valor;
    valor.definirFormato(QStringLiteral("###,###,##0.00"));
    EXPECT_TRUE(gfTratarDadoBDRetorno(db::Valor(), &valor));
    EXPECT_EQ(valor.texto(), "0,00");
    EXPECT_TRUE(gfTratarDadoBDRetorno(db::Valor(QVariant(1234.5)), &valor));
    EXPECT_EQ(valor.texto(), "1.234,50");
    EXPECT_TRUE(gfTratarDadoBDRetorno(db::Valor(QVariant(2.675)), &valor));
    EXPECT_EQ(valor.texto(), "2,68");
}

TEST_F(Conversores, FalhaVaiParaACaixaDeErro)
{
    ui::teste::Roteiro roteiro;
    roteiro.esperarMensagemContendo(u("Função: gfTratarDadoBDEnvio") + QChar(13) + u("Módulo: Padrao"))
        .comTitulo(QStringLiteral("ana"))
        .comIcone(ui::Icone::Critico);
    roteiro.esperarMensagemContendo(u("Função: gfTratarDadoBDRetorno") + QChar(13) + u("Módulo: Padrao"));
    QString s;
    EXPECT_FALSE(gfTratarDadoBDEnvio(s, nullptr));
    EXPECT_FALSE(gfTratarDadoBDRetorno(db::Valor(), nullptr));
}

} // namespace
