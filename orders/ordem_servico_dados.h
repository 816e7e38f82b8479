#pragma once
// What a service order records besides its draft: the technician, the object brought in, the
// call, visit, analysis and conclusion, the reason and the solution (the OrdemServico row).
#include <QDate>
#include <QString>

namespace pedidos {

// A date with its time as the masked boxes show it ("hh:mm"); an invalid date or an empty
// time is stored as Null.
struct DataHoraOS {
    QDate data;
    QString hora;
};

struct DadosOrdemServico {
    long tecnicoId = 0;
    long tipoObjetoId = 0;
    long marcaId = 0;
    QString marcadorAtual;
    QString identificacao;
    DataHoraOS chamado, agendamento, analise, conclusao;
    QString defeitos;       // "Motivo do Serviço"
    QString parecer;        // "Solução Adotada"
    int localPrestacao = 0; // 0 in the laboratory, 1 at the client's
};

} // namespace pedidos
