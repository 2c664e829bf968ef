/* The libraries' constants, beside the relocated data that a first call reads anyway: they share
   its pages, which loading has touched already, and become read-only with them. */
SECTIONS
{
  .rodata : { *(.rodata .rodata.* .gnu.linkonce.r.*) }
}
INSERT AFTER .data.rel.ro;
