#pragma once
// The slip sent by e-mail: its page written as a PDF file in a folder of its own, private to
// the user (the payer's CPF and address are on it), removed with the folder once sent.
#include "collection/emissao_boletos.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace cobranca {

// "Boleto", the nosso número as printed, ".pdf".
QString gfNomeArquivoBoletoPdf(const ConteudoBoleto& b);

class BoletoPdf {
public:
    // Writes the page; complete (or failed, see erro()) when the constructor returns.
    explicit BoletoPdf(const ConteudoBoleto& b, const QImage& logo = {});
    ~BoletoPdf(); // removes the file and its folder

    bool ok() const { return erro_.isEmpty(); }
    QString erro() const { return erro_; }
    QString caminho() const { return caminho_; }

private:
    std::unique_ptr<QTemporaryDir> pasta_;
    QString caminho_;
    QString erro_;
};

} // namespace cobranca
