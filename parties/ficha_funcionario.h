#pragma once
// The employee record sheet rptFunc: a header block with the register's fields as
// they stand on the screen, and three numbered lists of the stored person
// (activities, education, firms answered for) that reach the report through this
// workstation's rows of the work table RelatorioDiversos.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QList>
#include <QString>
#include <memory>
#include <utility>

// The screen's fields as typed; dates as their masked boxes show them.
struct CamposFichaFuncionario {
    QString empresa; // the company and the operating unit chosen in the main window
    QString unidade;
    int tipoPessoa = 1; // 1 Física, 2 Jurídica
    QString cpfCnpj;    // digits
    QString atividade;  // marital status or line of business
    QString classes;    // gfClassesFichaFuncionario
    QString codigo, nome, fantasia, inscricaoMunicipal, ieRg, contato, email, observacao;
    QString logradouro, numero, cep, complemento, bairro, cidade, uf;
    QString ddd1, fone1, ddd2, fone2, ddd3, fax, referencia;
    bool clt = true;
    bool deficiencia = false;
    QString registro, sexo, centroCusto, admissao, ctps, serieCtps, expedicao, demissao;
    QString comissao, reservista, ferias, pis, salario, dataSalario, motivo, instrucao, funcao, dataFuncao;
    QString nascimento, naturalidade, naturalidadeUF, dependentes, tituloEleitor, zona, secao, cartaoVT;
    QString mae, pai, descricaoDeficiencia, banco, agencia, conta;
    QString caminhoFoto;
};

// " Funcionário, Comprador" for the boxes ticked, in the sheet's order; empty for none.
QString gfClassesFichaFuncionario(bool pbFuncionario, bool pbComprador, bool pbColaborador, bool pbVendedor,
                                  bool pbResponsavel);

// The header labels and the text each one prints.
QList<std::pair<QString, QString>> gfTextosFichaFuncionario(const CamposFichaFuncionario& c);

// Replaces this workstation's rows with the three lists of the person, in one transaction.
comum::Resultado gfMontarLinhasFichaFuncionario(long plPessoaID);
// This workstation's rows, in key order.
report::Dados gfLerLinhasFichaFuncionario();

// The design rptFunc (portrait); its labels are empty until filled.
std::unique_ptr<report::Relatorio> gfCriarRptFunc();
// Every header label, the photo and the footer.
void gfPreencherRptFunc(report::Relatorio& poRelatorio, const CamposFichaFuncionario& c);
