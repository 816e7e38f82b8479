/*
 * Builds two pieces of window content inside a frame or parent the caller gives: a framed row of
 * eight day checkboxes, and a grid of legends and panels. The created widgets come back through
 * pointers the caller supplies, so its window can read and fill them later.
 */
#include "contracts/telas/paineis_contrato.h"

#include "platform/ui/controles.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace contratos_tela {

QGroupBox* molduraDiasDaSemana(QWidget* pai, std::array<QCheckBox*, 8>& chkDia)
{
    auto* fra = ui::moldura("fraDiaSemana", QStringLiteral("Dia da Semana"), pai);
    auto* dias = new QHBoxLayout;
    // The cast is unchecked: it relies on ui::moldura having given the frame a box layout.
    static_cast<QBoxLayout*>(fra->layout())->addLayout(dias);
    const char* nomes[] = {"Todos os dias", "Domingo",      "Segunda-Feira", "Terça-Feira",
                           "Quarta-Feira",  "Quinta-Feira", "Sexta-Feira",   "Sábado"};
    for (size_t i = 0; i < 8; ++i) {
        const QByteArray nome = "chkDia_" + QByteArray::number(qlonglong(i));
        chkDia[i] = ui::marca(nome.constData(), QString::fromUtf8(nomes[i]), fra);
        dias->addWidget(chkDia[i]);
    }
    return fra;
}

void disporResumo(QWidget* fra, QGridLayout* g, std::initializer_list<CampoResumo> campos)
{
    int i = 0;
    for (const auto& c : campos) {
        *c.painel = ui::painel(c.nome, fra, {}, 160);
        // c.nome + 3 skips the "lbl" prefix, so every name needs at least those three characters.
        // Item i = 3 has its legend at row 1, column 2, and its panel beside it at column 3.
        g->addWidget(ui::rotulo(QByteArray("lblLegenda").append(c.nome + 3).constData(), QString::fromUtf8(c.legenda),
                                fra),
                     i / 2, (i % 2) * 2);
        g->addWidget(*c.painel, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
}

} // namespace contratos_tela
