#include "pos/telas/frmRetornoImpressora.h"

#include "common/telas/abertura.h"
#include "platform/arquivos/arquivo_limitado.h"
#include "platform/arquivos/texto_ansi.h"
#include "platform/ui/controles.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmRetornoImpressora::frmRetornoImpressora(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRetornoImpressora"));
    setWindowTitle(QStringLiteral("Retorno da Impressora Fiscal"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    lblArquivo = ui::painel("lblArquivo", this);
    principal->addWidget(lblArquivo);
    txtRetorno = ui::criar<QPlainTextEdit>("txtRetorno", this);
    txtRetorno->setReadOnly(true);
    txtRetorno->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txtRetorno->setMinimumSize(640, 360);
    principal->addWidget(txtRetorno, 1);
    btnSair = ui::botao("btnSair", QStringLiteral("Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnSair}));
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmRetornoImpressora::mostrarArquivo(const QString& psCaminho)
{
    lblArquivo->setText(psCaminho);
    QString motivo;
    const std::optional<QByteArray> bytes = arquivos::lerArquivoComumLimitado(psCaminho, 2 * 1024 * 1024, motivo);
    txtRetorno->setPlainText(bytes ? arquivos::deAnsi(*bytes)
                                   : QStringLiteral("O arquivo de retorno não pôde ser lido: ") + motivo);
}

void gfMostrarArquivoRetornoNoPrograma(const QString& psCaminho)
{
    comum::abrirModal<frmRetornoImpressora>({}, [&](frmRetornoImpressora& f) { f.mostrarArquivo(psCaminho); });
}
