// The shared control builders and the busy cursor.
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teste/janela_principal.h"
#include "platform/ui/teste/tela.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using ui::teste::TesteTela;

class ControlesTeste : public TesteTela {};

class JanelaQueConta : public ui::teste::JanelaPrincipalTeste {
public:
    void definirCursorOcupado(bool ocupado) override
    {
        chamadas << (ocupado ? QStringLiteral("ocupado") : QStringLiteral("livre"));
    }
    QStringList chamadas;
};

TEST_F(ControlesTeste, ConstrutoresDaoNomeTextoEPai)
{
    QWidget pai;
    QGroupBox* moldura = ui::moldura("fraDados", QStringLiteral("Dados"), &pai);
    EXPECT_EQ(moldura->objectName(), QStringLiteral("fraDados"));
    EXPECT_EQ(moldura->title(), QStringLiteral("Dados"));
    ASSERT_NE(moldura->layout(), nullptr);

    QLabel* rotulo = ui::rotulo("lblNome", QStringLiteral("Razão"), moldura);
    EXPECT_EQ(rotulo->text(), QStringLiteral("Razão"));
    EXPECT_EQ(rotulo->parentWidget(), moldura);
    QPushButton* botao = ui::botao("btnGravar", QStringLiteral("&Gravar"), &pai);
    EXPECT_FALSE(botao->autoDefault());
    QLineEdit* caixa = ui::caixa("txtNome", &pai, 30);
    EXPECT_EQ(caixa->maxLength(), 30);
    EXPECT_EQ(ui::caixaSenha("txtSenha", &pai)->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(ui::lista("cmbEstado", &pai)->isEditable());

    // Stacked in the frame's layout, in order.
    QCheckBox* marca = ui::empilhar(ui::marca("chkAtivo", QStringLiteral("Ativo"), moldura));
    ui::GrupoOpcoes grupo;
    ui::opcoes(&grupo, "optTipo", {QStringLiteral("Física"), QStringLiteral("Jurídica")}, moldura);
    ASSERT_EQ(moldura->layout()->count(), 3);
    EXPECT_EQ(moldura->layout()->itemAt(0)->widget(), marca);
    EXPECT_EQ(grupo.opcao(2)->objectName(), QStringLiteral("optTipo_2"));
    EXPECT_EQ(moldura->layout()->itemAt(2)->widget(), grupo.opcao(2));
}

TEST_F(ControlesTeste, CursorOcupadoAninhadoSaiComOEscopoDeFora)
{
    JanelaQueConta janela;
    ui::definirServicos(&janela);
    {
        ui::CursorOcupado fora;
        {
            ui::CursorOcupado dentro;
            ui::CursorOcupado desligado(false);
        }
        EXPECT_EQ(janela.chamadas, QStringList({QStringLiteral("ocupado")}));
    }
    EXPECT_EQ(janela.chamadas, QStringList({QStringLiteral("ocupado"), QStringLiteral("livre")}));
    ui::definirServicos(nullptr);
}

} // namespace
