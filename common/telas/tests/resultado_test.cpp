// How a screen shows what a save answered: the status bar, the error box, the refused field.
#include "common/telas/resultado.h"

#include "common/globais.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/tela.h"

#include <QLineEdit>

namespace {

class MostrarResultado : public ui::teste::TesteTela {
protected:
    QWidget janela;
};

TEST_F(MostrarResultado, CadaResultadoVaiAoLugarCerto)
{
    gsUsuario = QStringLiteral("joão");
    auto* nome = new QLineEdit(&janela);
    nome->setObjectName(QStringLiteral("txtNome"));
    auto* outro = new QLineEdit(&janela);
    ui::teste::mostrar(&janela);
    outro->setFocus();

    auto& roteiro = this->roteiro();
    ui::servicos().definirTextoRodape(QStringLiteral("antes"));
    EXPECT_TRUE(comum::mostrarResultado(comum::Resultado::sucesso(), &janela));
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral("antes"));
    EXPECT_TRUE(comum::mostrarResultado(comum::Resultado::sucesso(QString::fromUtf8("Registro gravado.")), &janela));
    EXPECT_EQ(ui::servicos().textoRodape(), QString::fromUtf8(" Registro gravado."));

    EXPECT_FALSE(comum::mostrarResultado(comum::Resultado::falha(comum::kErroGravacao), &janela));
    EXPECT_EQ(ui::servicos().textoRodape(), QString::fromUtf8(" Erro na gravação do registro."));
    EXPECT_TRUE(roteiro.avisos().isEmpty());

    comum::Resultado inesperado = comum::Resultado::falha(comum::kErroGravacao);
    inesperado.detalhe = QStringLiteral("UNIQUE constraint failed: Cidade.CidadeID");
    roteiro.esperarMensagem(inesperado.detalhe);
    EXPECT_FALSE(comum::mostrarResultado(inesperado, &janela));

    roteiro.esperarMensagem(QString::fromUtf8("Informe a cidade de São Paulo."));
    EXPECT_FALSE(comum::mostrarResultado(comum::Resultado::falha(QString::fromUtf8("Informe a cidade de São Paulo."),
                                                                 QStringLiteral("txtNome")),
                                         &janela));
    EXPECT_TRUE(nome->hasFocus());

    // A refusal to acknowledge goes to the error box with the critical icon, the status bar untouched.
    roteiro.esperarMensagem(QString::fromUtf8("Atenção: \rO valor total baixado é superior ao original lançado."))
        .comIcone(ui::Icone::Critico);
    EXPECT_FALSE(comum::mostrarResultado(comum::Resultado::atencao(QString::fromUtf8(
                                             "O valor total baixado é superior ao original lançado.")),
                                         &janela));
    roteiro.esperarMensagem(QString::fromUtf8("Produto não encontrado em Goiânia.")).comIcone(ui::Icone::Exclamacao);
    EXPECT_FALSE(
        comum::mostrarResultado(comum::Resultado::emCaixa(QString::fromUtf8("Produto não encontrado em Goiânia."),
                                                          comum::Caixa::Aviso),
                                &janela));
    EXPECT_EQ(ui::servicos().textoRodape(), QString::fromUtf8(" Erro na gravação do registro."));

    // A failure the write routine already told in its own box keeps the status bar as it was.
    EXPECT_FALSE(comum::mostrarResultado(comum::Resultado::falha({}), &janela));
    EXPECT_EQ(ui::servicos().textoRodape(), QString::fromUtf8(" Erro na gravação do registro."));
    roteiro.verificarConsumido();
}

} // namespace
