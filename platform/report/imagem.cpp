#include "platform/report/imagem.h"

#include "platform/arquivos/arquivo_limitado.h"

#include <QFile>
#include <QImageReader>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace report {

namespace {

constexpr qint64 kLimiteImagem = 64 * 1024 * 1024;

struct ErroJpeg {
    jpeg_error_mgr padrao;
    std::jmp_buf volta;
};

void aoFalhar(j_common_ptr info)
{
    auto* erro = reinterpret_cast<ErroJpeg*>(info->err);
    std::longjmp(erro->volta, 1);
}

void semAviso(j_common_ptr, int) {}

// Everything libjpeg touches lives here, so the longjmp skips no destructor.
bool decodificar(const unsigned char* dados, unsigned long tamanho, QImage& saida)
{
    jpeg_decompress_struct info;
    ErroJpeg erro;
    info.err = jpeg_std_error(&erro.padrao);
    erro.padrao.error_exit = aoFalhar;
    erro.padrao.emit_message = semAviso;
    if (setjmp(erro.volta)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, dados, tamanho);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    const int largura = int(info.output_width);
    const int altura = int(info.output_height);
    const int canais = info.output_components;
    saida = QImage(largura, altura, QImage::Format_RGB32);
    if (saida.isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Allocated by libjpeg, so a failure mid-way leaks nothing.
    JSAMPARRAY linha = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                 JDIMENSION(largura * canais), 1);
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        jpeg_read_scanlines(&info, linha, 1);
        auto* destino = reinterpret_cast<QRgb*>(saida.scanLine(y));
        for (int x = 0; x < largura; ++x) {
            const unsigned char* px = linha[0] + size_t(x) * size_t(canais);
            if (cmyk) {
                // Adobe writes CMYK inverted.
                const int k = px[3];
                destino[x] = qRgb(px[0] * k / 255, px[1] * k / 255, px[2] * k / 255);
            } else if (canais == 1) {
                destino[x] = qRgb(px[0], px[0], px[0]);
            } else {
                destino[x] = qRgb(px[0], px[1], px[2]);
            }
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

QImage lerJpeg(const QByteArray& bytes)
{
    if (bytes.size() < 4 || uchar(bytes[0]) != 0xFF || uchar(bytes[1]) != 0xD8)
        return {};
    QImage imagem;
    if (!decodificar(reinterpret_cast<const unsigned char*>(bytes.constData()),
                     static_cast<unsigned long>(bytes.size()), imagem))
        return {};
    return imagem;
}

QImage carregarImagem(const QString& caminho)
{
    // A picture the user picked: a regular file of a bounded size, never a FIFO or a device.
    QString motivo;
    const std::optional<QByteArray> lidos = arquivos::lerArquivoComumLimitado(caminho, kLimiteImagem, motivo);
    if (!lidos)
        return {};
    const QByteArray& bytes = *lidos;
    if (bytes.size() >= 2 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8)
        return lerJpeg(bytes);
    QImage imagem;
    imagem.loadFromData(bytes);
    return imagem;
}

} // namespace report
