#pragma once
// The relationship-centre occurrences (Ocorrencia): what the centre and a party's
// history may list, one occurrence's load, its insert, update and delete, and
// the e-mail text of an occurrence. Nothing here needs a screen.
//
// What a user sees is limited the same way everywhere: the current operating unit
// only, and only the user's own occurrences unless the company lets users see
// everyone's (Configuracao.PermitirTodosCRM). Only the attendant who recorded an
// occurrence, or an administrator, changes or deletes it.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace pessoas {

inline const QString ksSomenteAtendenteAltera =
    QStringLiteral("Somente o atendente que registrou esta ocorrência pode alterá-la ou excluí-la.");

struct DadosOcorrencia {
    long ocorrenciaID = 0; // 0: not stored yet
    long pessoaID = 0;
    long tipoOcorrenciaID = 0;
    QString descricao; // the motive
    long usuarioInclusaoID = 0;
    QDate dataInclusao;
    QString horaInclusao; // "hhmm"
    bool retornar = false;
    QDate dataRetorno;    // invalid without a return
    QString horaRetorno;  // "hhmm"; empty without a return
    QString detalhamento; // the party's request
    QString detalhamentoResposta;
    long unidadeOperacionalID = 0;
    // Read with the row, never written.
    QString nomePessoa;
    QString cpfCnpj;
    QString codigo;
    QString descricaoTipo;
    QString nomeAcesso;
};

// What the current user may list: the unit, and the only attendant (0: anyone).
struct VisaoCrm {
    long unidade = 0;
    long atendente = 0;
};
// Configuracao.PermitirTodosCRM of the company row; false without the row.
bool gfPermitirTodosCRM();
// The current unit, and the logged-in user as the only attendant unless the company
// lets everyone see all occurrences.
VisaoCrm visaoCrmAtual();

// A line of the centre's list or of a party's history.
struct LinhaOcorrencia {
    long ocorrenciaID = 0;
    QString dataInclusao; // as stored (ISO)
    QString horaInclusao;
    QString tipo;
    QString pessoa;
    long usuarioInclusaoID = 0;
    QString atendente; // the attendant's party name
    QString descricao;
    QString dataRetorno;
    QString horaRetorno;
};

struct FiltroCentral {
    QDate inicio;
    QDate fim;          // inclusive, whatever the hour stored
    long atendente = 0; // 0: every attendant the view allows
    long pessoa = 0;    // 0: every party
};
// Newest first (date, then time).
QList<LinhaOcorrencia> lerOcorrenciasCentral(const FiltroCentral& pFiltro, const VisaoCrm& pVisao);
// The party's occurrences within the view, newest first.
QList<LinhaOcorrencia> lerHistoricoPessoa(long plPessoaID, const VisaoCrm& pVisao);

// The occurrence with its party, type and attendant's login, when the view shows it
// and all three still exist.
std::optional<DadosOcorrencia> lerOcorrencia(long plOcorrenciaID, const VisaoCrm& pVisao);

// The recorder of the occurrence, or an administrator.
bool podeAlterarOcorrencia(long plOcorrenciaID);

// Insert with the next key (a fresh one after a duplicate): the attendant, the
// working date, the clock's time and the current unit are taken here; the id is set
// when the insert ran. Update: type, motive, details and the return only. Each one
// statement through gfExecutarSQL with the permission and the success message;
// update and delete refuse (message box, 100) an occurrence the user did not record.
int inserirOcorrencia(DadosOcorrencia& d, qint16 piPermissao);
comum::Resultado alterarOcorrencia(const DadosOcorrencia& d, qint16 piPermissao);
comum::Resultado excluirOcorrencia(long plOcorrenciaID, qint16 piPermissao);

// What the e-mail form receives for one occurrence.
struct EmailOcorrencia {
    long pessoaID = 0;
    QString para;
    QString assunto;
    QString protocolo; // "0########"; empty for an occurrence not saved yet
    QString dataInclusao;
    QString horaInclusao;
    QString solicitante; // upper case
    QString ocorrencia;  // the type's text
    QString descricao;
    QString detalheSolicitacao;
    QString resposta;
};
// The e-mail form installs itself here; without one nothing is sent.
void gfDefinirEnvioEmailOcorrencia(std::function<void(const EmailOcorrencia&)> pfEnviar);
// Hands the occurrence to the e-mail form; false when there is none.
bool gfEnviarEmailOcorrencia(const EmailOcorrencia& pEmail);

} // namespace pessoas
