#include "platform/ui/servicos.h"

#include <QHash>

namespace ui {

namespace {

// Holds what a main window would show, for headless runs and tests.
class ServicosSemTela : public ServicosJanelaPrincipal {
public:
    void definirTextoRodape(const QString& texto) override { rodape_ = texto; }
    QString textoRodape() const override { return rodape_; }
    long unidadeAtual() const override { return 7; }
    QString nomeUnidadeAtual() const override { return {}; }
    void definirCursorOcupado(bool ocupado) override
    {
        if (cursor)
            cursor(ocupado);
    }
    void habilitarMenu(const QString& nome, bool h) override { menus_[nome] = h; }
    bool menuHabilitado(const QString& nome) const override { return menus_.value(nome, true); }
    void habilitarBotao(int numero, bool h) override { botoes_[numero] = h; }
    bool botaoHabilitado(int numero) const override { return botoes_.value(numero, true); }

    std::function<void(bool)> cursor;

private:
    QString rodape_;
    QHash<QString, bool> menus_;
    QHash<int, bool> botoes_;
};

ServicosSemTela semTela;
ServicosJanelaPrincipal* atual = &semTela;

} // namespace

ServicosJanelaPrincipal& servicos() { return *atual; }
void definirServicos(ServicosJanelaPrincipal* s) { atual = s ? s : &semTela; }
void definirCursorSemJanela(std::function<void(bool)> cursor) { semTela.cursor = std::move(cursor); }

} // namespace ui
