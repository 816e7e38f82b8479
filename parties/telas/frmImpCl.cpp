/*
 * Lets an administrator pick an Access file and a cost centre and then imports clients and
 * products from it. Activation checks the user's group and closes the form for everybody else. The
 * import runs inside the click handler, moving the progress bar through a callback, and ends
 * either in an error dialog or in the result display and a footer message. The chosen path is kept
 * only as the text of panCaminhoBanco, which importar reads back.
 */
#include "parties/telas/frmImpCl.h"

#include "common/direitos_tela.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "parties/importacao_clientes.h"
#include "platform/arquivos/caminhos.h"
#include "platform/db/conexao.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/progresso.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

frmImpCl::frmImpCl(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmImpCl"));
    setWindowTitle(QStringLiteral("Importação de Clientes (via Access)"));
    definirFilhoMdi(false);
    auto* g = new QGridLayout(this);
    btnBuscarArquivo = ui::botao("btnBuscarArquivo", QStringLiteral("..."), this);
    panCaminhoBanco = ui::rotulo("panCaminhoBanco", QString(), this);
    panCaminhoBanco->setFrameShape(QFrame::StyledPanel);
    panCaminhoBanco->setMinimumWidth(360);
    lblCusto = ui::rotulo("lblCusto", QStringLiteral("Centro de Custo"), this);
    cmbCusto = ui::lista("cmbCusto", this);
    ProgressBar1 = ui::criar<QProgressBar>("ProgressBar1", this);
    btnImportar = ui::botao("btnImportar", QStringLiteral("&Importar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    g->addWidget(ui::rotulo("lblArquivo", QStringLiteral("Arquivo"), this), 0, 0);
    g->addWidget(panCaminhoBanco, 0, 1);
    g->addWidget(btnBuscarArquivo, 0, 2);
    g->addWidget(lblCusto, 1, 0);
    g->addWidget(cmbCusto, 1, 1, 1, 2);
    g->addWidget(ProgressBar1, 2, 0, 1, 3);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImportar);
    botoes->addWidget(btnSair);
    g->addLayout(botoes, 3, 0, 1, 3);

    connect(btnBuscarArquivo, &QPushButton::clicked, this, &frmImpCl::buscarArquivo);
    // Cost centres are loaded on opening the list, so the form itself opens without that query.
    connect(cmbCusto, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                          QStringLiteral("Descricao"), false, {}, false);
    });
    ui::aoDigitar(cmbCusto, [this](int& c) { gfAcionarBotao(btnImportar, c); });
    connect(btnImportar, &QPushButton::clicked, this, &frmImpCl::importar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmImpCl::aoCarregar()
{
    gfCentralizarFormulario(this);
    ProgressBar1->setValue(0);
}

// The import writes parties and products of any unit: administrators only.
void frmImpCl::aoAtivar()
{
    if (glGrupoUsuarioID == klGrupoAdministrador) {
        // The tag records the outcome of the access check: "1" for allowed, "0" for refused.
        definirTag(QStringLiteral("1"));
        return;
    }
    definirTag(QStringLiteral("0"));
    ui::dialogos().mensagem(QStringLiteral("Acesso não permitido à tela ") + windowTitle() + QLatin1Char('.'),
                            ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
    // Closing waits for the next turn of the event loop, because the form is still inside its own
    // activation handler here.
    QTimer::singleShot(0, this, [this] { descarregar(); });
}

void frmImpCl::buscarArquivo()
{
    const QString arquivo = ui::dialogos().escolherArquivoAbrir(QStringLiteral("Arquivo de Importação de Clientes"),
                                                                arquivos::pastaPrograma(), QStringLiteral("*.MDB"));
    // A cancelled dialog returns an empty name, and the file chosen earlier stays in place.
    if (!arquivo.isEmpty()) panCaminhoBanco->setText(arquivo);
}

void frmImpCl::importar()
{
    // File, cost centre and confirmation are checked in this order, and nothing is imported until
    // all three have passed.
    if (panCaminhoBanco->text().isEmpty()) {
        ui::dialogos().mensagem(QStringLiteral("Selecione o Arquivo de Importação de Clientes."), ui::Botoes::Ok,
                                ui::Icone::Informacao, gsUsuario);
        return;
    }
    if (!gfConsistirCampoLista(cmbCusto, lblCusto, giNivelExperiencia)) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a importação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    pessoas::OpcoesImportacaoClientes o;
    o.centroCustoID = cmbCusto->dadoSelecionado();
    // The group is evaluated again at the moment of the import, not taken from the tag set on
    // activation.
    o.permissao = glGrupoUsuarioID == klGrupoAdministrador ? qint16(1) : qint16(0);
    ui::CursorOcupado cursor;
    comum::Resultado r;
    ui::ProgressoLimitado progresso;
    try {
        r = pessoas::importarClientesProdutos(panCaminhoBanco->text(), o, [&](int valor, int maximo) {
            // The maximum goes first, since QProgressBar ignores a value outside its current
            // range.
            ProgressBar1->setMaximum(maximo);
            progresso.moverBarra(ProgressBar1, valor);
        });
    } catch (const std::exception& e) {
        // The cast yields null for errors that do not come from the database; those show their own
        // what() text, read as UTF-8.
        const auto* bd = dynamic_cast<const db::ErroBD*>(&e);
        ui::dialogos().mensagem(bd ? bd->descricao() : QString::fromUtf8(e.what()), ui::Botoes::Ok,
                                ui::Icone::Critico, gsUsuario);
        // Leaving here keeps the result display and the success message below from appearing after
        // a failed import.
        return;
    }
    comum::mostrarResultado(r, this);
    gfMostrarMensagemRodape(QStringLiteral("Importação efetuada com êxito."));
}
