#pragma once
// Small helpers the draft and technical analysis windows' files share.
#include "common/nulos.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"

#include <QDate>
#include <QLineEdit>
#include <QString>

namespace previa_tela {

// The number typed in the box; 0 when it holds none.
inline double numeroDigitado(const QLineEdit* c)
{
    double v = 0;
    return gfLerNumeroBrasil(c->text().trimmed(), &v) ? v : 0;
}

inline QString textoData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
inline QDate dataDaCaixa(const ui::CaixaMascara* c)
{
    return QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy"));
}
inline QString horaDaCaixa(const ui::CaixaMascara* c) { return c->vazia() ? QString() : c->texto(); }

inline ui::CaixaMascara* caixaMascarada(const char* nome, QWidget* pai, const char* mascara)
{
    auto* c = ui::criar<ui::CaixaMascara>(nome, pai);
    c->definirMascara(QLatin1String(mascara));
    return c;
}

inline long idDaLista(const ui::Combo* c) { return c->indice() >= 0 ? c->dadoSelecionado() : 0; }

// The list shows one item; the id the item stands for is the window's, and its tag shows it.
inline void mostrarUnico(ui::Combo* c, const QString& texto, long id)
{
    c->limpar();
    if (id != 0) {
        c->adicionarItem(texto, id);
        c->definirIndice(0);
    } else {
        c->definirTexto(QString());
    }
}

} // namespace previa_tela
