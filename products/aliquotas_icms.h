#pragma once
// Per-state ICMS rates of a product (ProdutoAliquota): the row editor's load, checks,
// saves and delete, and the generation of every state's row from the interstate
// matrix TabelaICMSEstado in one transaction.
#include "common/gravacao.h"
#include "products/checagem.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace produtos {

// The 27 state codes, the only ones that name a column of TabelaICMSEstado.
const QStringList& codigosEstados();

// The entry fields as typed: txtICMS(0) to txtICMS(5) and the ICMS-ST box.
struct AliquotaICMS {
    long id = 0; // 0: a new row
    std::optional<long> estadoID;
    QString estado; // the state's name, as loaded
    QString aliquota;
    QString reducao;
    bool substituto = false; // STICMSCalcular
    QString aliquotaInterna;
    QString mva;
    QString reducaoST;
    QString codigoSituacao;
};

// One line of the grid.
struct LinhaAliquotaICMS {
    long id = 0;
    QString estado;
    double aliquota = 0;
    double reducao = 0;
    bool substituto = false;
    double aliquotaInterna = 0;
    double mva = 0;
    double reducaoST = 0;
    QString codigoSituacao;
};

// The product's rows ordered by the state's name.
QList<LinhaAliquotaICMS> listarAliquotasICMS(long plProdutoID);
std::optional<AliquotaICMS> lerAliquotaICMS(long plId);

Checagem consistirAliquotaICMS(const AliquotaICMS& a);
// Another row of the product for the same state (of any unit).
Checagem verificarDuplicidadeAliquotaICMS(long plProdutoID, const AliquotaICMS& a);
// Insert (id 0; the code written "0##" in the normal tax regime, "0###" otherwise) or
// update of the row, whatever its unit (the code as typed).
int gravarAliquotaICMS(long plProdutoID, AliquotaICMS& a, qint16 piPermissao);
int excluirAliquotaICMS(long plId, qint16 piPermissao);

enum class ResultadoGeracaoICMS { Gerada,
                                  SemEndereco, // the unit has no commercial address in one of the 27 states: nothing done
                                  Falhou };    // nothing changed
// Replaces every row of the product (of any unit) with one per state of the origin's
// matrix row: the rate of the matrix, no base reduction, the product's tax situation
// text as the code. One transaction.
// A failed write (Falhou) leaves in poFalha what the screen shows.
ResultadoGeracaoICMS gerarAliquotasICMS(long plProdutoID, const QString& psSituacaoTributaria, qint16 piPermissao,
                                        comum::Resultado* poFalha = nullptr);

} // namespace produtos
