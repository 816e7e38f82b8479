#pragma once
// The start-up checks: schema version, company data, working day and the
// daily-processing gate, and the hooks the program installs at start.
#include "common/versao.h"

#include <QDate>
#include <QString>
#include <functional>

// Company row and its party into gsNomeEmpresa, gdPercentualICMS, glEstadoID,
// giTipoEmpresaID and gbImprimirDescontoEspecial; sets the support contacts.
void gfCarregarDadosEmpresa();

// Settles the working day (Configuracao.DataJornada) and sets gdtDataTrabalho, or
// ends the program (wrong clock, new day not confirmed).
void gfVerificarDataJornada();

// The daily processing when it is due, or the end of the program while another
// workstation runs it. The processing flag is taken in one conditional update, so
// only one workstation ever runs it.
void gfVerificarProcessamentoDiario();
// Runs the daily-processing window modally (installed by the finance screens). Without
// one, a due processing is left for a later start and the flag is given back.
void gfDefinirProcessamentoDiario(std::function<void()> pfExecutar);
bool gfProcessamentoDiarioDisponivel();

// Runs the upgrade window (which does the whole upgrade while it loads).
void gfDefinirAtualizacaoBD(std::function<void()> pfAtualizar);

// The whole start-up before the splash shows: settings file, connection, version
// (upgrade hand-over or refusal of a newer database), company data and working day.
// Ends the program where a step asks for it; returns the database version.
long gfExecutarInicializacao();

// Long date in Portuguese: "quarta-feira, 15 de junho de 2011".
QString gfDataPorExtensoSemana(const QDate& pdtData);

// Display format of a masked box without mask ("###,##0.00", "0.0000", "00000").
QString gfAplicarFormatoExibicao(const QString& psTexto, const QString& psFormato);
