#pragma once
// The draft lookup: the drafts of one kind of the current unit in a period, optionally of one
// party, highest number first. It reads only.
#include <QDate>
#include <QList>
#include <QString>

namespace pedidos {

struct FiltroHistorico {
    long senso = 2;          // glParametro1
    QString especie;         // "O", "P", "PC" or "S" (gsParametro1)
    long tipoPrevia = 0;     // glParametro2; not applied to service orders
    QString contexto;        // gsParametro3: "Vendas" asks for approved orders when the company requires it
    QDate inicio;            // invalid: no lower bound
    QDate fim;               // invalid: no upper bound
    long classePessoaId = 0; // both above 0: only that party's drafts
    long pessoaId = 0;
};

// The filter the window opens with: the last 15 days up to the working date, the class of the
// direction (4 supplier for purchases, 1 client for sales).
FiltroHistorico filtroInicial(long plSenso, const QString& psEspecie, long plTipoPrevia, const QString& psContexto);

// "Histórico de Propostas", "Histórico de Pedidos" or "Histórico de Ordens de Serviço", with
// the suffix of the direction or type.
QString legendaHistorico(long plSenso, const QString& psEspecie, long plTipoPrevia);

struct LinhaHistorico {
    long numero = 0;
    QDate data;
    QString cliente;
    QString vendedor;
    QString condicao;
    double valorTotal = 0;
};

QList<LinhaHistorico> listarPrevias(const FiltroHistorico& f);

} // namespace pedidos
