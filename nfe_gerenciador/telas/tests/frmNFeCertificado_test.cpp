/*
 * Checks what the certificate picker returns, using client certificates issued by a test authority
 * and imported through a password-protected file. With two of them listed, confirming must give
 * the serial of the row selected last, and cancelling must give an empty string. The script for
 * each window is queued before the picker is called, because the call returns only after the
 * window has closed.
 */
#include "nfe_gerenciador/telas/frmNFeCertificado.h"
#include "platform/nfe/servico/teste/ambiente_teste.h"
#include "platform/nfe/servico/teste/certificados_teste.h"
#include "schema/fixture/janela_teste.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {

class SeletorCertificado : public schema::teste::TesteJanela {
protected:
    QString importar(const QString& nome)
    {
        const auto c = ac.emitirCliente(nome, QStringLiteral("x"));
        const QString pfx = pastaPrograma() + u'/' + nome + QStringLiteral(".pfx");
        sefaz::teste::gravarArquivo(pfx, c.pkcs12);
        sefaz::RepositorioCertificados().importar(pfx, QStringLiteral("x"));
        // The serial is what the picker's result is compared with, not the name shown in the list.
        return c.serie;
    }
    sefaz::teste::AutoridadeCertificadora ac;
};

} // namespace

TEST_F(SeletorCertificado, UltimoSelecionadoEOCanceladoVazio)
{
    importar(QStringLiteral("a-goiania"));
    const QString sp = importar(QStringLiteral("b-sao-paulo"));
    roteiro().esperarModal(
        [](QDialog& d) {
            auto* lista = d.findChild<QTreeWidget*>(QStringLiteral("lstCertificados"));
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Vantorel Dirododi"));
            // Fixes which certificate is row 1, so the serial expected after the window closes is
            // known to belong to it.
            EXPECT_EQ(lista->topLevelItem(1)->text(0), QStringLiteral("b-sao-paulo"));
            lista->topLevelItem(0)->setSelected(true);
            lista->topLevelItem(1)->setSelected(true);
            d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            return d.result();
        },
        QStringLiteral("frmNFeCertificado"));
    EXPECT_EQ(mfObterNumeroCertificado(), sp);

    roteiro().esperarModal(
        [](QDialog& d) {
            d.findChild<QTreeWidget*>(QStringLiteral("lstCertificados"))->topLevelItem(0)->setSelected(true);
            d.findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click();
            return d.result();
        },
        QStringLiteral("frmNFeCertificado"));
    EXPECT_EQ(mfObterNumeroCertificado(), QString());
}
