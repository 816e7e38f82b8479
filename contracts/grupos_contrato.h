#pragma once
// Contract groups ("Extra Projetos", ContratoGrupo): one activity held at one place by one
// collaborator for a company, and one contract of the project -1 per participant, with its
// participant row, its activity row and its installment preview (each installment 30 days
// after the one before). The group creates no receivables: its contracts are approved in the
// contract register.
#include "common/gravacao.h"
#include "contracts/atividades_contrato.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace contratos {

inline constexpr long kProjetoExtra = -1; // "Extra-Projetos"

inline const QString kGrupoEncerrado = QStringLiteral(
    "O grupo não está mais em andamento: nem ele nem os seus contratos podem ser gravados ou excluídos.");

struct GrupoContrato {
    long id = 0; // 0: a new group
    long situacao = 7;
    long clienteId = 0; // the company that buys the project
    long vendedorId = 0;
    QDate dataEvento;
    long colaboradorId = 0;
    long atividadeId = 0;
    long localId = 0;
    long diaSemana = 0;             // the weekday code
    QString horaInicial, horaFinal; // "hhmm", empty when not typed
    double valorVenda = 0, valorCusto = 0;
    QString observacao;
};

struct ContratoDoGrupo {
    long id = 0; // 0: a new contract
    long periodicidadeId = 0;
    long tipoLancamentoId = 0;
    int parcelas = 0;
    QDate primeiraParcela;
    QDate inicioVigencia;
    QDate finalVigencia; // computed from the periodicity at every save
    long participanteId = 0;
    double valor = 0;
    QString documento; // Hiperlink
};

std::optional<GrupoContrato> msMontarGrupo(long plGrupoId);
// "O Contrato número N não existe no Banco de Dados." for a number without a group.
QString grupoInexistente(long plGrupoId);

// Insert with a fresh key (g.id receives it), or update of the group and of the activity rows
// of all its contracts. Values below zero are refused, and so is any write of a group stored
// approved or rejected (kGrupoEncerrado).
comum::Resultado msGravarGrupo(GrupoContrato& g, qint16 piPermissao);
// The group's activity rows and the group; refused by the database while contracts remain.
comum::Resultado msExcluirGrupo(long plGrupoId, qint16 piPermissao);

// A participant's contract with the group's situation, seller and event date: insert (with its
// participant and activity rows) or update (with the activity rows of the whole group), the
// preview regenerated, all in one transaction. c.finalVigencia receives the computed end. A value
// or count below zero is refused; so is the update of a contract with receivables (approved in
// the contract register: kContratoComTitulos) and any contract of a group no longer in progress.
comum::Resultado msGravarContratoGrupo(const GrupoContrato& g, ContratoDoGrupo& c, qint16 piPermissao);
// The preview, activity and participant rows and the contract, together or not at all; refused
// while the contract has receivables.
comum::Resultado msExcluirContratoGrupo(long plContratoId, qint16 piPermissao);
std::optional<ContratoDoGrupo> msCarregarContratoGrupo(long plContratoId);

struct LinhaContratoGrupo {
    long contratoId = 0;
    QString participante;
    double valor = 0;
};
QList<LinhaContratoGrupo> msMontarGridContrato(long plGrupoId);
// "Total de Participantes" and "Valor dos Contratos".
int contarContratosGrupo(long plGrupoId);
double somarContratosGrupo(long plGrupoId);

} // namespace contratos
