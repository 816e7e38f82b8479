#pragma once
// Each operating unit's contract settings (ConfiguracaoContrato, keyed by the unit itself):
// the work group of the contract screens and which of their fields are mandatory.
#include "common/gravacao.h"

#include <QString>
#include <optional>

namespace contratos {

inline constexpr long kGrupoAtividades = 0;
inline constexpr long kGrupoObjetos = 1;

struct ConfiguracaoContrato {
    long grupoTrabalho = kGrupoAtividades;
    // "Dados Gerais"
    bool obrigarHorario = false;
    bool obrigarDiaSemana = false;
    bool obrigarCaracteristicas = false;
    bool obrigarDataInstalacao = false;
    bool obrigarNumeroNotaComodato = false;
    bool obrigarSistema = false;
    // "Contrato"
    QString titulo;
    bool obrigarJornadaTrabalho = false;
    bool calcularProporcao = false;
    bool arredondarProporcao = false;
    bool obrigarControleInterno = false;
};

// The unit's row; nullopt when the unit is not configured.
std::optional<ConfiguracaoContrato> lerConfiguracaoContrato(long plUnidade);

// One flag of the unit's row by the name of the contract form's control that asks for it
// ("FraDiaSemana", "txtDataInstalacao", "ArredondaValor" ...); false without a row or for a
// name no flag answers to.
bool mfVerificaObrigatoriedade(const QString& psNome, long plUnidade);

// "Dados Gerais": updates the work group and the six flags of the unit's row, or inserts the
// row (the unit as its key) when there is none. A row another workstation inserted meanwhile
// is not inserted again: the save fails and the window reloads.
comum::Resultado gravarConfiguracaoGeral(const ConfiguracaoContrato& c, long plUnidade, qint16 piPermissao);
// "Contrato": the title and the four flags of the unit's existing row.
comum::Resultado gravarConfiguracaoModelo(const ConfiguracaoContrato& c, long plUnidade, qint16 piPermissao);

inline const QString kConfiguracaoJaGravada =
    QStringLiteral("A configuração desta unidade foi gravada em outra estação. Os dados foram recarregados.");

} // namespace contratos
