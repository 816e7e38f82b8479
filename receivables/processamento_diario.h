#pragma once
// The daily processing: the scheduled receipts and payments (ContaFixa) of each new
// month become open titles, open titles whose due date has passed become overdue,
// negotiated titles that fall due are settled, and the processing date is stored, all
// in one transaction. Configuracao.FlagProcessando is the lock between workstations:
// the start-up gate takes it in one conditional update; this routine gives it back.
#include <QDate>
#include <QString>
#include <functional>

namespace contas {

// What the processing window shows while the routine runs.
class ObservadorProcessamento {
public:
    virtual ~ObservadorProcessamento() = default;
    virtual void etapa(const QString& psTexto) { (void)psTexto; }                       // lblMensagem
    virtual void passo(const QString& psTexto) { (void)psTexto; }                       // lblSituacao
    virtual void contador(int piAtual, int piMaximo) { (void)piAtual, (void)piMaximo; } // lblProcessamento and the bar
};

// "Processando " + atual + " de " + maximo.
QString textoContador(int piAtual, int piMaximo);

// Day plDia of the month, or its last day when the month is shorter.
QDate vencimentoNoMes(int piAno, int piMes, int piDia);

// The months whose scheduled titles a run on pdtTrabalho generates after a last run on
// pdtUltimo: every month after the last run's through the working date's (a month with
// no run still gets its titles); only the working date's month when there was no run.
QList<QDate> mesesAGerar(const QDate& pdtUltimo, const QDate& pdtTrabalho);

enum class ResultadoProcessamento {
    Processado,
    NadaAFazer, // another workstation processed this working date already
    Falhou      // rolled back; the user was told
};

// Runs the whole job for gdtDataTrabalho. The caller holds the processing flag; it is
// given back on every outcome. A failure rolls everything back, so the next start-up
// processes again from the same point and nothing is generated twice.
ResultadoProcessamento gfProcessarDiario(ObservadorProcessamento* poObservador = nullptr);

} // namespace contas

// The automatic settlement of negotiated titles, which the treasury owns
// (gfBaixarTitulosNegociados); it runs inside the processing transaction and answers
// false when a write failed. Not installed: the step is skipped.
void gfDefinirBaixaTitulosNegociados(std::function<bool()> pfBaixar);
