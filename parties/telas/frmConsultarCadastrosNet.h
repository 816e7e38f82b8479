#pragma once
// The public registers of the tax authorities for the party's CPF or CNPJ,
// opened in the desktop browser. The page addresses are installation settings.
#include "platform/ui/formulario.h"

#include <QUrl>
#include <functional>

class QPushButton;

namespace pessoas {
// Opens an address; QDesktopServices::openUrl unless a test replaces it.
void definirAberturaEndereco(std::function<bool(const QUrl&)> abrir);
// Address of a page: the setting, or the public default.
QString enderecoPagina(const QString& chave);
} // namespace pessoas

class frmConsultarCadastrosNet : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmConsultarCadastrosNet(QWidget* pai = nullptr);

    QPushButton* btnReceitaPJ;
    QPushButton* btnReceitaPF;
    QPushButton* btnSintegra;
    QPushButton* btnSimplesNacional;
    QPushButton* btnSair;

    void navegarPorChave(const QString& chave);

protected:
    void aoCarregar() override;

private:
    void navegar(const QString& endereco);
    QString numero_;
};
