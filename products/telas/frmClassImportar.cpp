#include "products/telas/frmClassImportar.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/arquivos/caminhos.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "products/importacao_ibpt.h"
#include "products/telas/apoio_telas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace produtos::telas;

frmClassImportar::frmClassImportar(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmClassImportar"));
    setWindowTitle(QStringLiteral("Importar Tabela IBPT (NCM)"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(ui::rotulo("lblTitulo", QStringLiteral("Importação das Aliquotas Aproximadas de Tributos"), this));
    auto* fraBase = new QGroupBox(QStringLiteral("Base de Dados"), this);
    auto* lb = new QHBoxLayout(fraBase);
    btnBuscarCaminhoBase = ui::botao("btnBuscarCaminhoBase", QStringLiteral("..."), fraBase);
    panCaminhoBase = ui::criar<QLabel>("panCaminhoBase", fraBase);
    panCaminhoBase->setFrameShape(QFrame::Panel);
    panCaminhoBase->setFrameShadow(QFrame::Sunken);
    lb->addWidget(btnBuscarCaminhoBase);
    lb->addWidget(panCaminhoBase, 1);
    principal->addWidget(fraBase);

    auto* fraDados = new QGroupBox(QStringLiteral("Dados Gerais"), this);
    auto* ld = new QGridLayout(fraDados);
    int linha = 0;
    auto painel = [&](QLabel*& p, const char* nome, const char* legenda) {
        p = ui::criar<QLabel>(nome, fraDados);
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        ld->addWidget(new QLabel(QString::fromUtf8(legenda), fraDados), linha, 0);
        ld->addWidget(p, linha++, 1);
    };
    painel(panProduto, "panProduto", "Produto / Serviço");
    painel(panNCM, "panNCM", "NCM");
    painel(panExcecao, "panExcecao", "Exceção");
    painel(panTabela, "panTabela", "Tabela");
    painel(panPercentual, "panPercentual", "Andamento");
    principal->addWidget(fraDados);

    auto* botoes = new QHBoxLayout;
    btnImportar = ui::botao("btnImportar", QStringLiteral("Importar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    for (QPushButton* b : {btnImportar, btnLimpar, btnSair})
        botoes->addWidget(b);
    principal->addLayout(botoes);

    connect(btnBuscarCaminhoBase, &QPushButton::clicked, this, &frmClassImportar::escolherArquivo);
    connect(btnImportar, &QPushButton::clicked, this, &frmClassImportar::importar);
    connect(btnLimpar, &QPushButton::clicked, this, &frmClassImportar::msLimpar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmClassImportar::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmClassImportar::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    for (QLabel* l : {panCaminhoBase, panProduto, panNCM, panExcecao, panTabela, panPercentual}) l->clear();
}

void frmClassImportar::escolherArquivo()
{
    panCaminhoBase->setText(ui::dialogos().escolherArquivoAbrir(
        QStringLiteral("Base de Dados - IBPT"), arquivos::pastaPrograma(),
        QStringLiteral("Base de Dados (*.MDB *.mdb);;Tabela do IBPT (*.csv *.CSV);;Todos os arquivos (*)")));
}

void frmClassImportar::importar()
{
    ui::CursorOcupado ocupado;
    const QString caminho = panCaminhoBase->text();
    if (const auto recusa = produtos::consistirArquivoIBPT(caminho)) {
        avisarErro(*recusa);
        return;
    }
    if (!gfConfirmar(QStringLiteral("Confirma a importação de dados ?"))) return;
    const comum::Resultado r =
        produtos::importarArquivoIBPT(caminho, qint16(tag().toInt()), [this](const produtos::ProgressoIBPT& p) {
            panProduto->setText(p.descricao);
            panNCM->setText(p.codigo);
            panExcecao->setText(p.excecao);
            panTabela->setText(p.tabela);
            panPercentual->setText(p.percentual);
            for (QLabel* l : {panProduto, panNCM, panExcecao, panTabela, panPercentual}) l->repaint();
        });
    comum::mostrarResultado(r, this);
}
