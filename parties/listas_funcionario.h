#pragma once
// The lists that hang off a person of the employee register: the activities it
// performs (PessoaFuncionarioAtividade), its education history
// (PessoaFuncionarioHistoricoA) and the client firms it answers for
// (PessoaResponsavel). Each write is one statement through gfExecutarSQL with the
// permission and the success message; answers its result (0 or 100).
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pessoas {

// One row of a list: its key and the texts of its grid columns.
struct LinhaLista {
    long id = 0;
    QStringList colunas;
};

// Activity descriptions, by description.
QList<LinhaLista> lerAtividadesFuncionario(long plPessoaID);
// Institution, course and year, by year.
QList<LinhaLista> lerHistoricoFuncionario(long plPessoaID);
// The firm's CPF/CNPJ punctuated by its kind and its name, by name.
QList<LinhaLista> lerEmpresasResponsavel(long plPessoaID);

// The activity or the firm of one row; nullopt when the row is gone.
std::optional<long> atividadeDaLinha(long plPessoaFuncionarioAtividadeID);
std::optional<long> empresaDaLinha(long plPessoaResponsavelID);
struct Historico {
    QString instituicao;
    QString curso;
    QString anoConclusao;
};
std::optional<Historico> lerHistorico(long plPessoaFuncionarioHistoricoAID);

// Another row of the person (not plExceto) naming the same activity or firm.
bool atividadeDuplicada(long plPessoaID, long plAtividadeID, long plExceto);
bool empresaDuplicada(long plPessoaID, long plEmpresaID, long plExceto);

// plID 0 inserts with a fresh key (set in plID when the insert ran); otherwise updates.
int gravarAtividadeFuncionario(long& plID, long plPessoaID, long plAtividadeID, qint16 piPermissao);
int gravarHistorico(long& plID, long plPessoaID, const Historico& h, qint16 piPermissao);
int gravarEmpresaResponsavel(long& plID, long plPessoaID, long plEmpresaID, qint16 piPermissao);

int excluirAtividadeFuncionario(long plID, qint16 piPermissao);
int excluirHistorico(long plID, qint16 piPermissao);
int excluirEmpresaResponsavel(long plID, qint16 piPermissao);

} // namespace pessoas
