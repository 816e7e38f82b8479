// The shared control builders and the busy cursor.
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grupos.h"
#include "platform/ui/tag.h"
#include "platform/ui/teste/janela_principal.h"
#include "platform/ui/teste/tela.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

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

TEST_F(ControlesTeste, FocoDevolvidoDepoisDeUmaCaixaDeMensagemRecebeADigitacao)
{
    QDialog janela;
    auto* l = new QVBoxLayout(&janela);
    auto* cpf = new ui::CaixaMascara(QString::fromLatin1(ui::mascara::Cpf), &janela);
    auto* gravar = new QPushButton(QStringLiteral("&Gravar"), &janela);
    l->addWidget(cpf);
    l->addWidget(gravar);
    ui::teste::mostrar(&janela);
    // The user clicked at the empty box's right end, then on "Gravar".
    QTest::mouseClick(cpf, Qt::LeftButton, Qt::NoModifier, QPoint(cpf->width() - 4, cpf->height() / 2));
    ui::teste::clicar(gravar);
    // The message box of the failed check took the activation and is gone.
    {
        QDialog caixa;
        ui::teste::mostrar(&caixa);
    }
    ui::teste::processarEventos();
    ui::focarSePuder(cpf);
    ui::teste::processarEventos();
    EXPECT_EQ(QApplication::activeWindow(), &janela);
    ASSERT_EQ(QApplication::focusWidget(), cpf);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("52998224725"));
    EXPECT_EQ(cpf->texto(), QStringLiteral("529.982.247-25"));

    // A modal window still open keeps the keys.
    QDialog modal;
    modal.setModal(true);
    ui::teste::mostrar(&modal);
    ui::focarSePuder(gravar);
    ui::teste::processarEventos();
    EXPECT_EQ(QApplication::activeWindow(), &modal);
}

TEST_F(ControlesTeste, MolduraEmGradePainelELinhaDeBotoes)
{
    QWidget pai;
    QGridLayout* grade = nullptr;
    QGroupBox* moldura = ui::molduraGrade("fraTotais", QStringLiteral("Totais"), &pai, grade);
    EXPECT_EQ(moldura->objectName(), QStringLiteral("fraTotais"));
    EXPECT_EQ(moldura->title(), QStringLiteral("Totais"));
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(moldura->layout(), grade);

    QLabel* total = ui::painel("panTotal", moldura, Qt::AlignRight | Qt::AlignVCenter, 70);
    EXPECT_EQ(total->objectName(), QStringLiteral("panTotal"));
    EXPECT_TRUE(total->text().isEmpty());
    EXPECT_EQ(total->frameShape(), QFrame::Panel);
    EXPECT_EQ(total->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(total->minimumWidth(), 70);
    // Without an alignment the label keeps its own.
    EXPECT_EQ(ui::painel("panChave", moldura)->alignment(), QLabel().alignment());

    QPushButton* gravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), &pai);
    QPushButton* sair = ui::botao("btnSair", QStringLiteral("&Sair"), &pai);
    std::unique_ptr<QHBoxLayout> linha(ui::linhaBotoes({gravar, sair}));
    ASSERT_EQ(linha->count(), 3);
    EXPECT_NE(linha->itemAt(0)->spacerItem(), nullptr); // the buttons at the right
    EXPECT_EQ(linha->itemAt(1)->widget(), gravar);
    EXPECT_EQ(linha->itemAt(2)->widget(), sair);
}

struct Cadastro {
    QString cidade;
    QString cep;
    QString bairro;
    long bairroId = 0;
    long cidadeId = 0;
    double limite = 0;
    bool ativo = false;
    QString observacao = QStringLiteral("kept");
};

QString duasCasas(double v) { return QString::number(v, 'f', 2).replace(u'.', u','); }
double numero(const QString& t) { return QString(t).replace(u',', u'.').toDouble(); }

TEST_F(ControlesTeste, VinculosMostramELeemCadaMembroComSeuFormato)
{
    QWidget pai;
    auto* txtCidade = ui::caixa("txtCidade", &pai);
    auto* txtCep = new ui::CaixaMascara(QString::fromLatin1(ui::mascara::Cep), &pai);
    auto* cmbBairro = new ui::Combo(&pai);
    auto* panCidade = ui::painel("panCidade", &pai);
    auto* txtLimite = ui::caixa("txtLimite", &pai);
    auto* chkAtivo = ui::marca("chkAtivo", QStringLiteral("Ativo"), &pai);
    ui::Vinculos<Cadastro> v;
    v.ligar(txtCidade, &Cadastro::cidade);
    v.ligar(txtCep, &Cadastro::cep);
    v.ligar(cmbBairro, &Cadastro::bairro);
    v.ligarTag(cmbBairro, &Cadastro::bairroId);
    v.ligarTag(panCidade, &Cadastro::cidadeId);
    v.ligar(txtLimite, &Cadastro::limite, duasCasas, numero);
    v.ligar(chkAtivo, &Cadastro::ativo);

    Cadastro c;
    c.cidade = QStringLiteral("Goiânia");
    c.cep = QStringLiteral("74003010");
    c.bairro = QStringLiteral("Setor Central");
    c.bairroId = 12;
    c.cidadeId = 5208707;
    c.limite = 1500.5;
    c.ativo = true;
    v.mostrar(c);
    EXPECT_EQ(txtCidade->text(), QStringLiteral("Goiânia"));
    EXPECT_EQ(txtCep->texto(), QStringLiteral("74003-010"));
    EXPECT_EQ(cmbBairro->texto(), QStringLiteral("Setor Central"));
    EXPECT_EQ(cmbBairro->tag(), QStringLiteral("12"));
    EXPECT_EQ(ui::tag(panCidade), QStringLiteral("5208707"));
    EXPECT_EQ(txtLimite->text(), QStringLiteral("1500,50"));
    EXPECT_TRUE(chkAtivo->isChecked());

    // What the user typed comes back, trimmed; members without a control keep their value.
    txtCidade->setText(QStringLiteral("  São Paulo "));
    txtCep->definirTexto(QStringLiteral("01310100"));
    txtLimite->setText(QStringLiteral("2,75"));
    chkAtivo->setChecked(false);
    Cadastro lido;
    v.ler(lido);
    EXPECT_EQ(lido.cidade, QStringLiteral("São Paulo"));
    EXPECT_EQ(lido.cep, QStringLiteral("01310100"));
    EXPECT_EQ(lido.bairro, QStringLiteral("Setor Central"));
    EXPECT_EQ(lido.bairroId, 12);
    EXPECT_EQ(lido.cidadeId, 5208707);
    EXPECT_DOUBLE_EQ(lido.limite, 2.75);
    EXPECT_FALSE(lido.ativo);
    EXPECT_EQ(lido.observacao, QStringLiteral("kept"));
}

// An id the model holds shows in the tag, by member or through what answers it, and a tag
// written by anything else never comes back into the model.
TEST_F(ControlesTeste, EspelhoDoIdMostraSemLerDeVolta)
{
    struct Pedido {
        long vendedorId = 0;
        Cadastro cliente;
        QString observacao;
    };
    QWidget pai;
    auto* cmbVendedor = new ui::Combo(&pai);
    auto* cmbBairro = new ui::Combo(&pai);
    auto* txtObservacao = new QPlainTextEdit(&pai);
    ui::Vinculos<Pedido> v;
    v.espelharTag(cmbVendedor, &Pedido::vendedorId);
    v.espelharTag(cmbBairro, [](const Pedido& p) { return p.cliente.bairroId; });
    v.ligar(txtObservacao, &Pedido::observacao);

    Pedido p;
    p.vendedorId = 200;
    p.cliente.bairroId = 3;
    p.observacao = QStringLiteral("Entregar em Goiânia\n  após as 14h");
    v.mostrar(p);
    EXPECT_EQ(cmbVendedor->tag(), QStringLiteral("200"));
    EXPECT_EQ(cmbBairro->tag(), QStringLiteral("3"));
    EXPECT_EQ(txtObservacao->toPlainText(), QStringLiteral("Entregar em Goiânia\n  após as 14h"));

    cmbVendedor->definirTag(201L);
    cmbBairro->definirTag(QString());
    v.ler(p);
    EXPECT_EQ(p.vendedorId, 200);
    EXPECT_EQ(p.cliente.bairroId, 3);
    EXPECT_EQ(p.observacao, QStringLiteral("Entregar em Goiânia\n  após as 14h")); // spaces kept
}

// A field declared once carries its label, its check, when it takes part and when it is
// enabled: a field out of play is neither shown, read nor checked, and the checks stop at
// the first that fails, in the order bound or asked.
TEST_F(ControlesTeste, CampoDeclaradoComRotuloChecagemEHabilitacao)
{
    struct Linha {
        bool emMoeda = false;
        std::optional<double> icms; // empty: computed elsewhere
        double cotacao = 0;
    };
    QWidget pai;
    auto* txtICMS = ui::caixa("txtICMS", &pai);
    auto* lblICMS = ui::rotulo("lblICMS", QStringLiteral("ICMS"), &pai);
    auto* txtCotacao = ui::caixa("txtCotacao", &pai);
    auto* lblCotacao = ui::rotulo("lblCotacao", QStringLiteral("Cotação"), &pai);
    QStringList checados;
    const auto naoVazio = [&](QWidget* c, QWidget* r) {
        checados << c->objectName() + QLatin1Char('/') + r->objectName();
        return !static_cast<QLineEdit*>(c)->text().trimmed().isEmpty();
    };
    const auto emMoeda = [](const Linha& l) { return l.emMoeda; };
    ui::Vinculos<Linha> v;
    v.ligarTexto(
         txtICMS, [](const Linha& l) { return l.icms ? duasCasas(*l.icms) : QString(); },
         [](Linha& l, const QString& t) { l.icms = t.isEmpty() ? std::nullopt : std::optional<double>(numero(t)); })
        .rotulo(lblICMS)
        .checar(naoVazio);
    v.ligar(txtCotacao, &Linha::cotacao, duasCasas, numero)
        .rotulo(lblCotacao)
        .checar(naoVazio)
        .quando(emMoeda)
        .habilitadoSe(emMoeda);

    Linha l;
    l.icms = 18.5;
    l.cotacao = 5.25;
    v.mostrar(l);
    v.habilitar(l);
    EXPECT_EQ(txtICMS->text(), QStringLiteral("18,50"));
    EXPECT_TRUE(txtCotacao->text().isEmpty()); // out of play
    EXPECT_FALSE(txtCotacao->isEnabled());
    EXPECT_FALSE(lblCotacao->isEnabled());
    EXPECT_TRUE(v.consistir(l));
    EXPECT_EQ(checados, QStringList{QStringLiteral("txtICMS/lblICMS")});

    l.emMoeda = true;
    v.mostrar(l);
    v.habilitar(l);
    EXPECT_EQ(txtCotacao->text(), QStringLiteral("5,25"));
    EXPECT_TRUE(txtCotacao->isEnabled());
    EXPECT_TRUE(lblCotacao->isEnabled());

    txtICMS->clear();
    txtCotacao->setText(QStringLiteral(" 4,90 "));
    checados.clear();
    EXPECT_TRUE(v.consistir(l, {txtCotacao}));
    EXPECT_FALSE(v.consistir(l));
    EXPECT_EQ(checados, (QStringList{QStringLiteral("txtCotacao/lblCotacao"), QStringLiteral("txtICMS/lblICMS")}));
    Linha lida;
    lida.emMoeda = true;
    v.ler(lida);
    EXPECT_FALSE(lida.icms.has_value());
    EXPECT_DOUBLE_EQ(lida.cotacao, 4.9);
    lida = Linha{};
    v.ler(lida);
    EXPECT_DOUBLE_EQ(lida.cotacao, 0); // out of play: not read

    // Some fields shown at one point, the others left as typed.
    l.icms = 12;
    l.cotacao = 5.5;
    v.mostrar(l, {txtICMS});
    EXPECT_EQ(txtICMS->text(), QStringLiteral("12,00"));
    EXPECT_EQ(txtCotacao->text(), QStringLiteral(" 4,90 "));
}

} // namespace
