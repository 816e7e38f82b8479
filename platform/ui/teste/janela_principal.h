#pragma once
// The main window as the library sees it, for tests: it records the status bar,
// the menu and button states the screens ask for and the refills of the unit
// list, and answers the operating unit and the menu visibility the test sets.
#include "platform/ui/servicos.h"

#include <QHash>
#include <QString>

namespace ui::teste {

class JanelaPrincipalTeste : public ServicosJanelaPrincipal {
public:
    void definirTextoRodape(const QString& texto) override
    {
        rodape = texto;
        ++vezesRodape;
    }
    QString textoRodape() const override { return rodape; }
    long unidadeAtual() const override { return unidade; }
    QString nomeUnidadeAtual() const override { return nomeUnidade; }
    void definirCursorOcupado(bool ocupado) override { cursorOcupado = ocupado; }
    void habilitarMenu(const QString& nome, bool habilitado) override { menusHabilitados[nome] = habilitado; }
    bool menuHabilitado(const QString& nome) const override { return menusHabilitados.value(nome, true); }
    bool menuVisivel(const QString& nome) const override { return menusVisiveis.value(nome, true); }
    void habilitarBotao(int numero, bool habilitado) override { botoesHabilitados[numero] = habilitado; }
    bool botaoHabilitado(int numero) const override { return botoesHabilitados.value(numero, true); }
    void remontarListaUnidades() override { ++remontagensUnidades; }

    QString rodape;
    int vezesRodape = 0; // repaints of the status bar
    long unidade = 7;
    QString nomeUnidade;
    bool cursorOcupado = false;
    QHash<QString, bool> menusHabilitados;
    QHash<QString, bool> menusVisiveis;
    QHash<int, bool> botoesHabilitados;
    int remontagensUnidades = 0;
};

} // namespace ui::teste
