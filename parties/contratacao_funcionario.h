#pragma once
// The employment record and the bank account of a person of the employee register
// (PessoaFuncionario, PessoaDadoBancario) and the party's birth or foundation date.
#include "common/gravacao.h"

#include <QDate>
#include <QString>
#include <optional>

namespace pessoas {

inline constexpr int kContratacaoCLT = 1;
inline constexpr int kContratacaoPrestador = 2;
inline constexpr int kSexoMasculino = 1;
inline constexpr int kSexoFeminino = 2;

struct DadosContratacao {
    // PessoaDadoBancario
    long bancoID = 0;
    QString agencia;
    QString numeroConta;
    // PessoaFuncionario
    int tipoContratacao = kContratacaoCLT;
    QString numeroRegistro;
    QString numeroInscricao; // PIS/NIT, digits only
    long centroCustoID = 0;
    QDate dataAdmissao; // invalid: Null
    QDate dataDemissao;
    QString numeroCTPS;
    QString serieCTPS;
    QDate dataCTPS;
    double percentualComissao = 0;
    QString numeroReservista;
    QDate dataFerias;
    int sexo = 0;                  // 0: Null
    std::optional<double> salario; // nullopt: Null, never typed
    QDate dataSalario;
    long motivoAcertoID = 0;
    long grauInstrucaoID = 0;
    long funcaoID = 0;
    QDate dataFuncao;
    int numeroDependente = 0;
    QString naturalidade;
    QString naturalidadeUF;
    QString tituloEleitor;
    QString tituloEleitorZona;
    QString tituloEleitorSecao;
    QString numeroCartaoVT;
    bool portadoraDeficiencia = false;
    QString descricaoDeficiencia;
    QString nomeMae;
    QString nomePai;
    // Pessoa; read with the party, written here
    QDate dataNascimento;

    bool temDadoBancario = false; // the rows were found when read
    bool temFuncionario = false;
};

// What is stored for the party; rows it lacks leave their fields empty.
DadosContratacao lerContratacao(long plPessoaID);

// The bank row, the employment row and the party's date, in one transaction:
// all three or none. A party that lacks one of the rows changes nothing and the
// save fails ("Erro na gravação do registro." in the status bar); answers 0 or 100.
comum::Resultado gravarContratacao(long plPessoaID, const DadosContratacao& d, qint16 piPermissao);

} // namespace pessoas
