#pragma once
// The certificate picker: the installation's certificates with their holder,
// serial and validity, several of which may be selected; the last one counts.
#include "nfe_gerenciador/certificado_nfe.h"

#include <QDialog>

class QTreeWidget;

class frmNFeCertificado : public QDialog {
    Q_OBJECT
public:
    explicit frmNFeCertificado(const QList<sefaz::Certificado>& certificados, QWidget* pai = nullptr);

    QTreeWidget* lstCertificados = nullptr;
    // The selected rows in the order the user picked them.
    QList<int> escolhidos() const { return escolhidos_; }

private:
    QList<int> escolhidos_;
};

// The serial number of the chosen certificate, or empty text.
QString mfObterNumeroCertificado();
