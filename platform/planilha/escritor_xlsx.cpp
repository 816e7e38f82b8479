#include "platform/planilha/escritor_xlsx.h"

#include <QFile>
#include <xlsxwriter.h>

namespace planilha {

struct EscritorXlsx::Estado {
    QString destino, parcial;
    lxw_workbook* livro = nullptr;
    lxw_worksheet* folha = nullptr;
    lxw_format* negrito = nullptr;
    lxw_format* duasCasas = nullptr;

    lxw_format* formato(EstiloCelula e) const
    {
        return e == EstiloCelula::Negrito ? negrito : e == EstiloCelula::DuasCasas ? duasCasas : nullptr;
    }
};

EscritorXlsx::EscritorXlsx(const QString& psCaminho) : e_(std::make_unique<Estado>())
{
    e_->destino = psCaminho;
    e_->parcial = psCaminho + QStringLiteral(".parcial");
    e_->livro = workbook_new(QFile::encodeName(e_->parcial).constData());
    if (!e_->livro) return;
    e_->folha = workbook_add_worksheet(e_->livro, nullptr);
    e_->negrito = workbook_add_format(e_->livro);
    format_set_bold(e_->negrito);
    e_->duasCasas = workbook_add_format(e_->livro);
    format_set_num_format(e_->duasCasas, "0.00");
}

EscritorXlsx::~EscritorXlsx()
{
    if (!e_->livro) return;
    workbook_close(e_->livro);
    QFile::remove(e_->parcial);
}

bool EscritorXlsx::aberto() const { return e_->folha != nullptr; }

void EscritorXlsx::texto(int piLinha, int piColuna, const QString& psValor, EstiloCelula e)
{
    if (!aberto()) return;
    worksheet_write_string(e_->folha, lxw_row_t(piLinha), lxw_col_t(piColuna), psValor.toUtf8().constData(),
                           e_->formato(e));
}

void EscritorXlsx::numero(int piLinha, int piColuna, double pdValor, EstiloCelula e)
{
    if (!aberto()) return;
    worksheet_write_number(e_->folha, lxw_row_t(piLinha), lxw_col_t(piColuna), pdValor, e_->formato(e));
}

void EscritorXlsx::estiloColuna(int piColuna, EstiloCelula e)
{
    if (!aberto()) return;
    worksheet_set_column(e_->folha, lxw_col_t(piColuna), lxw_col_t(piColuna), LXW_DEF_COL_WIDTH, e_->formato(e));
}

bool EscritorXlsx::concluir()
{
    if (!e_->livro) return false;
    const bool fechado = workbook_close(e_->livro) == LXW_NO_ERROR;
    e_->livro = nullptr;
    if (fechado) {
        QFile::remove(e_->destino);
        if (QFile::rename(e_->parcial, e_->destino)) return true;
    }
    QFile::remove(e_->parcial);
    return false;
}

} // namespace planilha
