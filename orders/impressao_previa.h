#pragma once
// The printed form of a draft (proposal, order, service order): the report's labels and its work
// rows (RelatorioOrcamento of this workstation, numbered by Sequencia in the order they are
// written and read back in that order), the banded report built from them, and its UTF-8 HTML
// export for the e-mail of a draft.
#include "orders/previa.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QMap>
#include <QString>
#include <memory>

namespace pedidos {

enum class TipoImpressao { Detalhada = 1, Resumida = 2 };

struct ImpressaoPrevia {
    QString relatorio;              // rptOrcam, rptPedido, rptOS, rptOSResumida
    QMap<QString, QString> rotulos; // label name -> text
    QString logotipo;               // the unit's logo file, empty when there is none
    report::Dados linhas;           // the work rows, by Sequencia
    bool ok = true;                 // the work rows were written
};

// The number heading ("Pedido de  Vendas: 000012").
QString cabecalhoNumeroPrevia(const ModoPrevia& m, long plNumero);

// Labels and work rows of the stored draft. The rows are written and read back inside a database
// transaction that is always undone: none stays, no lock is held while the preview shows.
ImpressaoPrevia montarImpressaoPrevia(const Previa& p, TipoImpressao pTipo, qint16 piPermissao);

std::unique_ptr<report::Relatorio> criarRelatorioPrevia(const ImpressaoPrevia& pImpressao, const QString& psTitulo);

// The report exported as one UTF-8 HTML page to psCaminho (overwritten); false with the reason
// in psErro when it cannot be written.
bool exportarPreviaHtml(const ImpressaoPrevia& pImpressao, const QString& psTitulo, const QString& psCaminho,
                        QString& psErro);

} // namespace pedidos
