#pragma once
// The contract record (Contrato) of the current operating unit: load, insert, update and
// delete of its header, each save together with its installment preview.
#include "common/gravacao.h"

#include <QDate>
#include <QString>
#include <optional>

namespace contratos {

// SituacaoID of a contract.
inline constexpr long kEmAndamento = 7;
inline constexpr long kAprovado = 8;
inline constexpr long kReprovado = 9;

struct Contrato {
    long id = 0; // 0: a new contract
    long situacao = kEmAndamento;
    QString textoSituacao;
    long clienteId = 0, vendedorId = 0, responsavelId = 0;
    QString nomeCliente, nomeVendedor, nomeResponsavel;
    QString codigoCliente, codigoVendedor, codigoResponsavel;
    QString documentoCliente, documentoVendedor, documentoResponsavel;
    long projetoId = 0;
    QString projeto;
    long periodicidadeId = 0;
    QString periodicidade;
    long tipoLancamentoId = 0;
    long centroCustoId = 0;
    long modelo = 0;            // the work group in force at the insert
    bool indeterminado = false; // TipoContrato 1
    bool corrido = false;       // TipoDiaVencimento 1
    int parcelas = 0;
    QDate primeiraParcela;
    QDate dataContrato;
    QDate inicioVigencia;
    QDate finalVigencia; // invalid: none
    double valor = 0;
    double adiantamento = 0;
    QString observacao;
    QString documento; // Hiperlink
    QString controleInterno;
    QString clausulas;
    QString jornadaSegundaSexta, jornadaSabado, jornadaDomingoFeriado;
};

// The contract with that number in the unit; nullopt when it is not there.
std::optional<Contrato> carregarContrato(long plContratoId, long plUnidade);

// Start of validity plus the periodicity's days, less one; invalid when the periodicity
// is not found.
QDate mfPegarDataFinalVigencia(const QDate& pdtInicio, long plPeriodicidadeId);
// A receivable of the contract was settled, in whole (6) or in part.
bool mfExisteParcelaBaixada(long plContratoId);

// Inserts the contract with the next number (c.id receives it) and its preview, in one
// transaction. plGrupo is the unit's work group.
comum::Resultado msInserir(Contrato& c, long plGrupo, qint16 piPermissao);
// Updates the header (not the work group nor the clauses) and regenerates the preview, in
// one transaction. The receivables of the contract no longer stand: the open, unbilled ones
// are removed; billed ones stay. Refused once a receivable is settled.
comum::Resultado msAlterar(const Contrato& c, long plGrupo, qint16 piPermissao);
// Removes the open receivables, the preview and the contract together; a contract the database
// still holds (activities, participants, objects) keeps all, and so does one with a settled or
// billed receivable, or an open one issued in a closed month.
comum::Resultado msExcluir(long plContratoId, qint16 piPermissao);

// The preview regenerated from the header (work group 0: the typed value; 1: the objects'
// monthly and proportional sums), inside the caller's transaction. 0 when every write ran.
int regenerarPrevia(const Contrato& c, long plGrupo, qint16 piPermissao);

// A party's code and CPF/CNPJ as the people rows show them.
struct PessoaContrato {
    QString codigo;
    QString documento;
};
PessoaContrato dadosPessoaContrato(long plPessoaId);
// Participants and activities of a work-group-0 contract (the first tab's totals).
int contarParticipantes(long plContratoId);
int contarAtividades(long plContratoId);

// The contract document may be opened only when it is an existing file of a document type
// (.doc, .docx, .odt, .rtf, .pdf): the path is typed data, and the desktop would run anything.
bool documentoPermitido(const QString& psCaminho);

inline const QString kGravacaoContrato = QStringLiteral("Gravação efetuada com êxito.");
inline const QString kContratoNaoConfigurado = QStringLiteral("Contrato deve ser configurado.");
// "O Contrato número N não existe no Banco de Dados."
QString contratoInexistente(long plContratoId);

} // namespace contratos
