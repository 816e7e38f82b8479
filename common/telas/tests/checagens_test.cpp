// Field checks as a screen meets them: label colour, status bar, the box for beginners.
#include "common/telas/checagens.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"
#include "platform/ui/teste/tela.h"
#include "schema/fixture/basedados_teste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

class Checagens : public ui::teste::TesteTela {
protected:
    void SetUp() override
    {
        TesteTela::SetUp();
        base_ = std::make_unique<schema::teste::BaseDadosTeste>();
        gsUsuario = "maria";
        rotulo = new QLabel("&Data Inicial", &janela);
        campo = new QLineEdit(&janela);
        ui::teste::mostrar(&janela);
    }
    void TearDown() override
    {
        base_.reset();
        TesteTela::TearDown();
    }
    ui::teste::Roteiro& dialogos() { return base_->roteiro(); }

    std::unique_ptr<schema::teste::BaseDadosTeste> base_;
    QWidget janela;
    QLabel* rotulo = nullptr;
    QLineEdit* campo = nullptr;
};

using Checagem = std::function<bool(QWidget*, QWidget*, int)>;

TEST_F(Checagens, CadaChecagemComSuaMensagem)
{
    struct Caso {
        const char* nome;
        Checagem checar;
        const char* texto;
        bool passa;
        const char* mensagem;
        bool beep;
    };
    const Caso casos[] = {
        {"obrigatorio", gfConsistirCampoObrigatorio, "   ", false, "O campo \"Data Inicial\" precisa ser informado.", true},
        {"obrigatorio", gfConsistirCampoObrigatorio, "x", true, "", false},
        {"vazio", gfConsistirCampoVazio, "", false, "O campo \"Data Inicial\" precisa ser informado.", false},
        {"numerico", gfConsistirCampoNumerico, "", false, "O campo \"Data Inicial\" precisa ser numérico.", false},
        {"numerico", gfConsistirCampoNumerico, "1.234,5", true, "", false},
        {"numerico opcional", gfConsistirCampoNumericoOpcional, "", true, "", false},
        {"numerico opcional", gfConsistirCampoNumericoOpcional, "12a", false, "O campo \"Data Inicial\" precisa ser numérico.", true},
        {"data", gfConsistirCampoData, "__/__/____", false, "O campo \"Data Inicial\" precisa ser informado.", false},
        {"data", gfConsistirCampoData, "31/02/2014", false, "O campo \"Data Inicial\" está inválido.", false},
        {"data", gfConsistirCampoData, "28/02/2014", true, "", false},
        {"data opcional", gfConsistirCampoDataOpcional, "31/02/2014", false, "O campo \"Data Inicial\" está inválido.", true},
        {"hora", gfConsistirCampoHora, "__:__", false, "O campo \"Data Inicial\" precisa ser informado.", false},
        {"hora", gfConsistirCampoHora, "25:10", false, "O campo \"Data Inicial\" está inválido.", false},
        {"hora", gfConsistirCampoHora, "08:30", true, "", false},
        {"mes e ano", gfConsistirCampoMesAno, "13/2014", false, "O campo \"Data Inicial\" está inválido.", false},
        {"mes e ano", gfConsistirCampoMesAno, "12/2014", true, "", false},
        {"cpf/cnpj", gfConsistirCampoCpfCnpj, "12345678900", false, "O campo \"Data Inicial\" está inválido.", true},
        {"tamanho", [](QWidget* c, QWidget* r, int n) { return gfConsistirCampoTamanho(c, r, 5, n); }, " 123456 ", false,
         "O campo Data Inicial deve conter até 5 caracteres.", true},
        {"tamanho", [](QWidget* c, QWidget* r, int n) { return gfConsistirCampoTamanho(c, r, 5, n); }, "  12345  ", true,
         "", false},
    };
    for (int nivel : {2, 1}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + " '" + c.texto + "' nível " + std::to_string(nivel));
            campo->setText(QString::fromUtf8(c.texto));
            janela.setFocus();
            const int beeps = dialogos().beeps();
            if (!c.passa && nivel == 1)
                dialogos().esperarMensagem(QString::fromUtf8(c.mensagem)).comTitulo("maria").comIcone(ui::Icone::Informacao);
            EXPECT_EQ(c.checar(campo, rotulo, nivel), c.passa);
            EXPECT_EQ(ui::servicos().textoRodape(), " " + QString::fromUtf8(c.mensagem));
            EXPECT_EQ(gfCorRotulo(rotulo), c.passa ? QColor(Qt::black) : kCorFalhaCampo);
            EXPECT_EQ(dialogos().beeps() - beeps, c.beep ? 1 : 0);
            if (!c.passa) {
                EXPECT_TRUE(campo->hasFocus());
            }
        }
    }
}

TEST_F(Checagens, CaixaComMascaraSemNadaDigitadoEstaEmBranco)
{
    ui::CaixaMascara cep(&janela);
    cep.definirMascara("#####-###");
    for (const auto& checar : {Checagem(gfConsistirCampoObrigatorio), Checagem(gfConsistirCampoVazio)}) {
        cep.definirTexto(QString());
        EXPECT_FALSE(checar(&cep, rotulo, 2));
        EXPECT_EQ(ui::servicos().textoRodape(), " O campo \"Data Inicial\" precisa ser informado.");
        cep.definirTexto("01310-100");
        EXPECT_TRUE(checar(&cep, rotulo, 2));
    }
}

TEST_F(Checagens, CaixaComMascaraJulgadaPeloQueFoiDigitado)
{
    ui::CaixaMascara caixa(&janela);
    struct Caso {
        const char* mascara;
        const char* digitado;
        Checagem checar;
        bool passa;
    };
    const Caso casos[] = {
        {"###.###.###-##", "52998224725", gfConsistirCampoCpfCnpj, true},
        {"###.###.###-##", "52998224724", gfConsistirCampoCpfCnpj, false},
        {"##.###.###/####-##", "11222333000181", gfConsistirCampoCpfCnpj, true},
        {"###.###.###-##", "52998224725", gfConsistirCampoNumerico, true},
        {"#####-###", "01310100", gfConsistirCampoNumericoOpcional, true},
        {"#####-###", "", gfConsistirCampoNumericoOpcional, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.mascara) + " " + c.digitado);
        caixa.definirMascara(c.mascara);
        caixa.definirTexto(c.digitado);
        EXPECT_EQ(c.checar(&caixa, rotulo, 2), c.passa);
    }
}

TEST_F(Checagens, DataOpcionalVaziaNaoMexeNoRotulo)
{
    ui::CaixaMascara data(&janela);
    data.definirMascara("##/##/####");
    gfConsistirCampoData(&data, rotulo, 2);
    EXPECT_EQ(gfCorRotulo(rotulo), kCorFalhaCampo);
    EXPECT_TRUE(gfConsistirCampoDataOpcional(&data, rotulo, 2));
    EXPECT_EQ(gfCorRotulo(rotulo), kCorFalhaCampo);
}

TEST_F(Checagens, PeriodoEFaixaDeValores)
{
    auto* fim = new QLineEdit(&janela);
    auto* rotuloFim = new QLabel("Data Final", &janela);
    struct Caso {
        const char* inicio;
        const char* fim;
        bool passa;
    };
    for (const Caso& c : {Caso{"10/05/2014", "09/05/2014", false}, Caso{"09/05/2014", "09/05/2014", true},
                          Caso{"__/__/____", "09/05/2014", true}}) {
        campo->setText(c.inicio);
        fim->setText(c.fim);
        EXPECT_EQ(gfConsistirPeriodo(campo, fim, rotulo, rotuloFim, 2), c.passa) << c.inicio;
    }
    EXPECT_EQ(ui::servicos().textoRodape(), " ");
    campo->setText("10/05/2014");
    gfConsistirPeriodo(campo, fim, rotulo, rotuloFim, 2);
    EXPECT_EQ(ui::servicos().textoRodape(),
              " O campo \"Data Inicial\" deve ser menor ou igual ao campo \"Data Final\".");

    campo->setText("10,5");
    fim->setText("9");
    EXPECT_FALSE(gfConsistirFaixaValores(campo, fim, rotulo, rotuloFim, 2));
    EXPECT_EQ(ui::servicos().textoRodape(), " O campo Data Inicial deve ser menor ou igual ao campo Data Final.");
}

TEST_F(Checagens, ListaComBotaoPerguntaEAbreATela)
{
    ui::Combo combo(&janela, false);
    QPushButton botao("...", &janela);
    int aberturas = 0;
    QObject::connect(&botao, &QPushButton::clicked, [&] { ++aberturas; });
    rotulo->setText("Banco");
    dialogos().esperarMensagem("O campo \"Banco\" precisa ser escolhido na lista.");
    dialogos().esperarMensagem("Deseja acessar a Tela de Banco agora?", ui::Resposta::Sim).comBotoes(ui::Botoes::SimNao);
    EXPECT_FALSE(gfConsistirCampoLista(&combo, rotulo, 1, &botao));
    EXPECT_EQ(aberturas, 1);
    // Experienced users get neither box.
    EXPECT_FALSE(gfConsistirCampoLista(&combo, rotulo, 2, &botao));
    EXPECT_EQ(aberturas, 1);
    combo.adicionarItem("Banco 1", 1);
    combo.definirIndice(0);
    EXPECT_TRUE(gfConsistirCampoLista(&combo, rotulo, 1, &botao));
}

TEST_F(Checagens, SelecionadoNuncaMostraCaixa)
{
    QLabel painel(&janela);
    ui::definirTag(&painel, 0L);
    rotulo->setText("Cliente");
    EXPECT_FALSE(gfConsistirCampoSelecionado(&painel, rotulo, campo));
    EXPECT_EQ(ui::servicos().textoRodape(), " O campo Cliente deve ser selecionado.");
    EXPECT_TRUE(campo->hasFocus());
    ui::definirTag(&painel, 12L);
    EXPECT_TRUE(gfConsistirCampoSelecionado(&painel, rotulo, campo));
}

TEST_F(Checagens, RetroativaEFechamentoDoMes)
{
    gdtDataTrabalho = QDate(2014, 4, 10);
    campo->setText("09/04/2014");
    EXPECT_FALSE(gfConsistirDataRetroativa(campo, rotulo, 2));
    EXPECT_EQ(ui::servicos().textoRodape(),
              " A campo \"Data Inicial\" deve ser maior ou igual a Data Atual do Sistema.");
    campo->setText("10/04/2014");
    EXPECT_TRUE(gfConsistirDataRetroativa(campo, rotulo, 2));

    goConexao->executar("DELETE FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = 7");
    campo->setText("01/01/1990");
    EXPECT_TRUE(gfConsistirDataFechamento(campo, rotulo, 1)); // no closing row: no limit
    goConexao->executar("INSERT INTO ConfiguracaoUnidadeOperacional (UnidadeOperacionalID, UltimoMesFechado) VALUES (7, ?)",
                        {"2014-03-01"});
    campo->setText("31/03/2014");
    dialogos().esperarMensagem("O campo \"Data Inicial\" deve ser maior do que a data do fechamento.");
    EXPECT_FALSE(gfConsistirDataFechamento(campo, rotulo, 1));
    EXPECT_EQ(ui::servicos().textoRodape(), " "); // the box only, at level 1
    campo->setText("01/04/2014");
    EXPECT_TRUE(gfConsistirDataFechamento(campo, rotulo, 1));
}

} // namespace
