/*
 * Shows the path of a contract document and hands the file to an opener. navegar stores the path,
 * tests it with documentoPermitido and opens it; the print button repeats the test on the stored
 * path and opens it again. Both go through abrirDocumento, where an opener set by definirAbridor
 * takes precedence over QDesktopServices.
 */
#include "contracts/telas/frmConVi.h"

#include "common/globais.h"
#include "common/telas/tela.h"
#include "contracts/contrato.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogos.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A static inside the function is built at first use, so it doesn't depend on the initialization
// order of other sources. One opener serves all instances of the form.
frmConVi::Abridor& abridorDocumento()
{
    static frmConVi::Abridor a;
    return a;
}

// The canonical path is absolute, with links and ".." resolved, and is empty for a file that
// doesn't exist; callers therefore test the path first.
bool abrirDocumento(const QString& caminho)
{
    const QString arquivo = QFileInfo(caminho).canonicalFilePath();
    if (abridorDocumento()) return abridorDocumento()(arquivo);
    // fromLocalFile takes the text as a path, so characters such as # or % in a file name aren't
    // read as parts of a URL.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
}

const QString kDocumentoRecusado =
    QStringLiteral("O arquivo do contrato não foi encontrado ou não é um documento (.doc, .docx, .odt, .rtf, .pdf).");

} // namespace

void frmConVi::definirAbridor(Abridor abrir) { abridorDocumento() = std::move(abrir); }

frmConVi::frmConVi(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmConVi"));
    setWindowTitle(QStringLiteral("Visualizar Contrato"));
    auto* principal = new QVBoxLayout(this);
    wbsContrato = ui::painel("wbsContrato", this, {}, 480);
    wbsContrato->setWordWrap(true);
    principal->addWidget(wbsContrato);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnImprimir, btnSair}));
    // Printing goes through the document program the desktop opens the file in.
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        if (ui::dialogos().mensagem(QStringLiteral("Confirma a impressão do relatório?"), ui::Botoes::SimNao,
                                    ui::Icone::Pergunta, gsUsuario)
            != ui::Resposta::Sim)
            return;
        // Tested again at the click, because the file may have changed since navegar ran.
        if (contratos::documentoPermitido(caminho_)) abrirDocumento(caminho_);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmConVi::aoCarregar() { gfCentralizarFormulario(this); }

// The path is shown even when it is refused, and the print button follows the test. False means
// either a refused path or an opener that reported failure; only the first brings up a message.
bool frmConVi::navegar(const QString& psCaminho)
{
    caminho_ = psCaminho.trimmed();
    wbsContrato->setText(caminho_);
    const bool permitido = contratos::documentoPermitido(caminho_);
    btnImprimir->setEnabled(permitido);
    if (!permitido) {
        ui::dialogos().mensagem(kDocumentoRecusado, ui::Botoes::Ok, ui::Icone::Exclamacao, gsUsuario);
        return false;
    }
    return abrirDocumento(caminho_);
}
